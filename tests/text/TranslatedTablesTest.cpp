// Checks of the seven shipped translations: their form, and that each text can stand in for
// the English one (same placeholders in the same order, really translated).

#include "TableText.h"
#include "text/EnglishMessages.h"
#include "text/MessageCatalog.h"
#include "text/NewMessages.h"
#include "text/TextTables.h"
#include "text/Utf.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

// Indexed by language number 1 to 7; 0 is English, which has no table.
const char* const kLanguageNames[] = {
    "",      "traditional Chinese", "simplified Chinese", "German", "French", "Spanish", "Japanese",
    "Korean"};

std::vector<std::string> Placeholders(std::u16string_view text) {
    // A placeholder is a percent sign, optional flags, width and .precision, then s, d, c, S, f or
    // a second percent sign, so %% counts as one. std::regex needs char, hence the UTF-8 copy.
    static const std::regex placeholder(R"(%[-+ #0]*[0-9]*(\.[0-9]+)?[sdcSf%])");
    std::string utf8 = ToUtf8(text);
    std::vector<std::string> found;
    for (std::sregex_iterator it(utf8.begin(), utf8.end(), placeholder), end; it != end; ++it)
        found.push_back(it->str());
    return found;
}

// Units, abbreviations and the product's name may read the same in every language.
bool MayStayEnglish(int index) {
    // Index 0 passes whatever its text; any other index only when its English text is exactly one
    // of these units.
    std::u16string_view english = kEnglishMessages[index];
    return index == 0 || english == u"M" || english == u"Km" || english == u"Km/H" ||
           english == u"Kg" || english == u"cm";
}

std::u16string_view SkipBlanks(std::u16string_view s, bool backwards) {
    // Blanks are space, tab, CR and LF. The result is a view into the same storage, trimmed at one
    // end only.
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (!s.empty() && blank(backwards ? s.back() : s.front()))
        backwards ? s.remove_suffix(1) : s.remove_prefix(1);
    return s;
}

class TranslatedTableTest : public ::testing::TestWithParam<int> {
protected:
    // Members start in declaration order: the language from the parameter, then its table, then
    // that table decoded, so this order must stay.
    int language = GetParam();
    TextTable table = TranslatedTable(language);
    std::u16string text = TableText(table.Bytes);
};

TEST_P(TranslatedTableTest, HasTheFormOfATextTable) {
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front(), u'\uFEFF');
    // The declaration is what follows the byte-order mark up to the opening brace; it must name
    // TCHAR and the table.
    std::string declaration = ToUtf8(text.substr(1, text.find(u'{')));
    EXPECT_NE(declaration.find("TCHAR"), std::string::npos) << declaration;
    EXPECT_NE(declaration.find(table.Name), std::string::npos) << declaration;
    EXPECT_EQ(SkipBlanks(text, true).substr(SkipBlanks(text, true).size() - 2), u"};");
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == u'\r') << "line ends are CR LF, at " << i;
        }
    }
}

TEST_P(TranslatedTableTest, QuoteCharactersOccurOnlyAsDelimitersOfItsEntries) {
    std::vector<std::size_t> quotes;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsTableQuote(text[i]))
            quotes.push_back(i);
    // Exactly two quote characters per message: quotes k and k+1 open and close entry k/2, so a
    // stray quote inside a text or an extra entry changes the count.
    ASSERT_EQ(quotes.size(), 2u * msg::kCount) << "entries 0 .. msg::kCount - 1, none past them";
    for (std::size_t k = 0; k < quotes.size(); k += 2) {
        std::u16string_view before =
            SkipBlanks(std::u16string_view(text).substr(0, quotes[k]), true);
        std::u16string_view after =
            SkipBlanks(std::u16string_view(text).substr(quotes[k + 1] + 1), false);
        EXPECT_TRUE(before.ends_with(u"_T(") && after.starts_with(u")"))
            << "entry " << k / 2 << " is not written as _T(\"...\")";
        std::size_t length = quotes[k + 1] - quotes[k] - 1;
        // 255 is the longest entry the catalog keeps whole.
        EXPECT_LE(length, 255u) << "entry " << k / 2 << " would be cut";
        EXPECT_GT(length, 0u) << "entry " << k / 2 << " is empty";
    }
}

TEST_P(TranslatedTableTest, EveryTextKeepsThePlaceholdersOfTheEnglishOneInOrder) {
    MessageCatalog catalog;
    for (int index = 0; index < msg::kCount; ++index) {
        std::u16string translated = catalog.GetMsg(language, index);
        // The full lists are compared, so a reordered, dropped or extra placeholder fails; "%d %%"
        // against "%% %d" differs.
        EXPECT_EQ(Placeholders(translated), Placeholders(kEnglishMessages[index]))
            << kLanguageNames[language] << " message " << index << ": " << ToUtf8(translated);
        // A percent sign left after every placeholder is removed has no conversion the regex
        // knows.
        std::string rest = std::regex_replace(
            ToUtf8(translated), std::regex(R"(%[-+ #0]*[0-9]*(\.[0-9]+)?[sdcSf%])"), "");
        EXPECT_EQ(rest.find('%'), std::string::npos)
            << kLanguageNames[language] << " message " << index << " has a lone percent sign";
    }
}

TEST_P(TranslatedTableTest, EveryTextIsTranslated) {
    MessageCatalog catalog;
    for (int index = 0; index < msg::kCount; ++index) {
        std::u16string translated = catalog.GetMsg(language, index);
        EXPECT_FALSE(translated.empty()) << kLanguageNames[language] << " message " << index;
        if (!MayStayEnglish(index)) {
            EXPECT_NE(translated, kEnglishMessages[index])
                << kLanguageNames[language] << " message " << index << " is still English";
        }
    }
}

TEST_P(TranslatedTableTest, LineBreaksAndTabsOfTheEnglishTextReturnAsCrLfAndBlankTab) {
    MessageCatalog catalog;
    for (int index = 0; index < msg::kCount; ++index) {
        std::u16string_view english = kEnglishMessages[index];
        std::u16string translated = catalog.GetMsg(language, index);
        auto count = [](std::u16string_view s, std::u16string_view what) {
            std::size_t n = 0;
            for (std::size_t at = s.find(what); at != s.npos; at = s.find(what, at + what.size()))
                ++n;
            return n;
        };
        // English texts hold plain LF and tab; decoded, each must be CR LF and a blank then tab.
        // Counting both forms proves it. Two LFs in English need two CR LF pairs and two LFs in
        // all, so none stands bare.
        EXPECT_EQ(count(translated, u"\r\n"), count(english, u"\n")) << index;
        EXPECT_EQ(count(translated, u"\n"), count(english, u"\n")) << index;
        EXPECT_EQ(count(translated, u" \t"), count(english, u"\t")) << index;
        EXPECT_EQ(count(translated, u"\t"), count(english, u"\t")) << index;
        // No backslash may remain, so every pair in the table is one the catalog replaces.
        EXPECT_EQ(translated.find(u'\\'), std::u16string::npos) << index;
    }
}

// Range(1, 8) stops before 8, giving languages 1 to 7, and each instance is named after its table.
INSTANTIATE_TEST_SUITE_P(AllLanguages, TranslatedTableTest, ::testing::Range(1, 8),
                         [](const auto& info) {
                             return std::string(TranslatedTable(info.param).Name);
                         });

TEST(TranslatedTablesTest, GermanEntriesAreReadBetweenTheirQuoteCharacters) {
    std::u16string text = TableText(TranslatedTable(3).Bytes);
    std::vector<std::size_t> quotes;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsTableQuote(text[i]))
            quotes.push_back(i);
    // Entry i lies between quotes 2i+1 and 2i+2, so entry 167 is between(335) and the last entry
    // between(2*kCount-1).
    auto between = [&](int first) { // quote numbers count from 1
        return text.substr(quotes[first - 1] + 1, quotes[first] - quotes[first - 1] - 1);
    };
    MessageCatalog catalog;
    EXPECT_EQ(std::u16string(catalog.GetMsg(3, 0)), between(1));
    EXPECT_EQ(std::u16string(catalog.GetMsg(3, 167)), between(335));
    EXPECT_EQ(std::u16string(catalog.GetMsg(3, msg::kCount - 1)), between(2 * msg::kCount - 1))
        << "the last entry";
    std::u16string raw88 = between(2 * 88 + 1);
    EXPECT_NE(raw88.find(u"\\n"), std::u16string::npos) << "the table holds escape pairs";
    std::u16string german88 = catalog.GetMsg(3, 88);
    // Each escape pair becomes two characters, so decoding keeps the raw entry's length.
    EXPECT_EQ(german88.size(), raw88.size()) << "each pair is replaced in place";
}

// A command the user types is quoted the way each language quotes; the marks stay in the text
// and the entries after it are read where they stand.
TEST(TranslatedTablesTest, ALanguagesOwnQuotationMarksStayInItsText) {
    // Indexed by language, each holds the command as that language quotes it, including the blanks
    // French keeps inside its marks.
    const std::u16string_view quoted[] = {
        u"",
        u"\u300Csudo modprobe sg\u300D",   // 「」
        u"\u201Csudo modprobe sg\u201D",   // “”
        u"\u201Esudo modprobe sg\u201C",   // „“
        u"\u00AB sudo modprobe sg \u00BB", // « »
        u"\u00ABsudo modprobe sg\u00BB",   // «»
        u"\u300Csudo modprobe sg\u300D",   // 「」
        u"\u201Csudo modprobe sg\u201D",   // “”
    };
    MessageCatalog catalog;
    for (int language = 1; language <= 7; ++language) {
        std::u16string text = catalog.GetMsg(language, msg::kNoGenericNode);
        EXPECT_NE(text.find(quoted[language]), std::u16string::npos)
            << kLanguageNames[language] << ": " << ToUtf8(text);
        // The entry after it must still hold its %s, so those marks neither ended nor started an
        // entry.
        EXPECT_TRUE(std::u16string(catalog.GetMsg(language, msg::kNoGenericNode + 1)).find(u"%s") !=
                    std::u16string::npos)
            << kLanguageNames[language] << ": the next entry is read where it stands";
    }
}

// Language 0 and anything past 7 have empty tables.
TEST(TranslatedTablesTest, OnlyLanguagesOneToSevenHaveTables) {
    EXPECT_TRUE(TranslatedTable(0).Bytes.empty());
    EXPECT_TRUE(TranslatedTable(8).Bytes.empty());
}

} // namespace
