/*
 * Checks MessageCatalog lookups, where English texts come back in place and translated ones are
 * decoded and kept. It also checks ReadTableEntry, which finds entry n between the plain quotation
 * marks 2n+1 and 2n+2 of a UTF-16LE table. Entry builds such a table with TableBytes and reads one
 * entry into a kResultChars buffer.
 */
#include "text/MessageCatalog.h"
#include "TableText.h"
#include "text/EnglishMessages.h"
#include "text/NewMessages.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

std::u16string Entry(std::u16string_view table, int index) {
    auto bytes = TableBytes(table);
    char16_t out[MessageCatalog::kResultChars];
    // ReadTableEntry clears the buffer even when it finds nothing, so the string always stops at a
    // zero.
    ReadTableEntry(bytes, index, out);
    return out;
}

TEST(MessageCatalogTest, EnglishTextsAreReturnedAsStored) {
    MessageCatalog catalog;
    const char16_t* text = catalog.GetMsg(0, 88);
    EXPECT_EQ(std::u16string(text), u"Driver %c:\nModel:\t%S%c\n\nLast Update:\t%S\t\n\nCurrent "
                                    u"Time:\t%S\nWatch Time:\t%S\n\nDifference:\t%S");
    EXPECT_EQ(text, kEnglishMessages[88]) << "never copied";
    EXPECT_EQ(std::u16string(catalog.GetMsg(0, 22)),
              u"Find Pedo USB Disk (Disk-%c), Start to collect data ?");
    EXPECT_EQ(catalog.GetMsg(0, 38), catalog.GetMsg(0, 8)) << "one stored text for both";
    EXPECT_EQ(catalog.GetMsg(0, 146), catalog.GetMsg(0, 14));
}

TEST(MessageCatalogTest, LanguagesOutsideOneToSevenShowEnglish) {
    MessageCatalog catalog;
    for (int language : {0, 8, -1, 100})
        for (int index : {0, 41, 167, msg::kFirstNew, msg::kCount - 1})
            EXPECT_EQ(catalog.GetMsg(language, index), kEnglishMessages[index]) << language;
}

TEST(MessageCatalogTest, EveryNumberedEnglishEntryHasAText) {
    // Fails the build if a numbered message has no English text to fall back on.
    static_assert(msg::kCount <= kEnglishMessageCount);
    MessageCatalog catalog;
    for (int index = 0; index < msg::kCount; ++index)
        EXPECT_NE(std::u16string(catalog.GetMsg(0, index)), u"") << index;
}

TEST(MessageCatalogTest, IndicesNoTableHoldsGiveEmptyTexts) {
    MessageCatalog catalog;
    for (int language = 0; language <= 7; ++language)
        for (int index : {-1, msg::kCount, msg::kCount + 1, 100000, 2147483647})
            EXPECT_EQ(std::u16string(catalog.GetMsg(language, index)), u"") << language;
}

TEST(MessageCatalogTest, TranslatedTextsStayValidWhateverIsLookedUpAfter) {
    MessageCatalog catalog;
    const char16_t* first = catalog.GetMsg(3, 1);
    const char16_t* english = catalog.GetMsg(0, 1);
    // Every lookup, in range or not, runs between taking the pointers and reading them, so a
    // buffer reused by later lookups would show here.
    for (int language = 0; language <= 7; ++language)
        for (int index = -1; index <= msg::kCount; ++index)
            catalog.GetMsg(language, index);
    EXPECT_EQ(std::u16string(first), u"Gr\u00F6\u00DFe") << "not overwritten by later lookups";
    EXPECT_EQ(std::u16string(english), u"Height");
    EXPECT_EQ(catalog.GetMsg(3, 1), first) << "each text is decoded once and kept";
    EXPECT_NE(catalog.GetMsg(3, 2), first);
}

TEST(MessageCatalogTest, OnlyThePlainQuotationMarkDelimitsWhateverSurroundsIt) {
    // Typographic quotation marks are a language's own quotes inside a text and stay there.
    std::u16string table =
        u"\uFEFFTCHAR * deMsg [] = {\r\n"
        u"_T(\"Mit \u201Esudo modprobe sg\u201C laden\"), _T(\"\u00ABAlt\u00BB\")\r\n"
        u"_ T (\"Calorie\") stray words _T(\"\u201Cx\u201D \u00BB\")//27~33\r\n"
        u"_T(\"last\")};\r\n";
    // Text outside the quote pairs, such as _ T ( or stray words, is skipped, and U+201E, U+00AB
    // and the like are ordinary characters.
    EXPECT_EQ(Entry(table, 0), u"Mit \u201Esudo modprobe sg\u201C laden");
    EXPECT_EQ(Entry(table, 1), u"\u00ABAlt\u00BB");
    EXPECT_EQ(Entry(table, 2), u"Calorie") << "a damaged syntax around it does not matter";
    EXPECT_EQ(Entry(table, 3), u"\u201Cx\u201D \u00BB");
    EXPECT_EQ(Entry(table, 4), u"last") << "no entry is shifted";
}

TEST(MessageCatalogTest, QuoteInsideATextShiftsEveryLaterEntry) {
    std::u16string table = u"_T(\"a \\\"b\\\" c\"), _T(\"d\"), _T(\"e\")";
    // A backslash does not escape a quote. Entry 0 closes after a and a backslash, b and a
    // backslash fall between entries, and the blank and c become entry 1.
    EXPECT_EQ(Entry(table, 0), u"a \\");
    EXPECT_EQ(Entry(table, 1), u" c") << "the real entry 1, d, is no longer reached";
    EXPECT_EQ(Entry(table, 2), u"d");
}

TEST(MessageCatalogTest, EscapePairsBecomeLineBreaksAndTabsInPlace) {
    std::u16string table = u"_T(\"a\\nb\\tc\\\\x\\n\")";
    // Backslash n becomes CR LF and backslash t a blank and a tab, two characters for two, so
    // lengths do not change; a doubled backslash stays as both backslashes.
    EXPECT_EQ(Entry(table, 0), u"a\r\nb \tc\\\\x\r\n");
}

TEST(MessageCatalogTest, LongEntryIsCutAt255WithoutDisturbingTheCount) {
    std::u16string table = u"_T(\"" + std::u16string(300, u'x') + u"\"), _T(\"next\")";
    // Only 255 characters are kept, but the reader still scans to the closing quote, so entry 1 is
    // counted from the right place.
    EXPECT_EQ(Entry(table, 0), std::u16string(255, u'x'));
    EXPECT_EQ(Entry(table, 1), u"next");

    std::u16string cutEscape = u"_T(\"" + std::u16string(254, u'y') + u"\\n\")";
    // The 254 y's and the backslash fill the 255 characters, leaving the n outside.
    EXPECT_EQ(Entry(cutEscape, 0), std::u16string(254, u'y') + u"\\")
        << "a pair split by the cut stays a backslash";
}

TEST(MessageCatalogTest, TableThatEndsEarlyHasNoSuchEntry) {
    auto bytes = TableBytes(u"_T(\"one\"), _T(\"unclosed");
    char16_t out[MessageCatalog::kResultChars];
    EXPECT_TRUE(ReadTableEntry(bytes, 1, out));
    EXPECT_EQ(std::u16string(out), u"unclosed");
    std::fill_n(out, MessageCatalog::kResultChars, u'z');
    // Entry 2 of a two-entry table is not found. The empty table and the odd trailing byte show
    // that only whole character pairs are read.
    EXPECT_FALSE(ReadTableEntry(bytes, 2, out));
    EXPECT_EQ(std::u16string(out), u"") << "the buffer is cleared all the same";
    EXPECT_FALSE(ReadTableEntry({}, 0, out));
    auto odd = TableBytes(u"_T(\"ab\")");
    odd.pop_back(); // a table of odd length: its last half character is not read
    EXPECT_TRUE(ReadTableEntry(odd, 0, out));
    EXPECT_EQ(std::u16string(out), u"ab");
}

TEST(MessageCatalogTest, NarrowCopyKeepsTheLowByteAndIsAlwaysBounded) {
    MessageCatalog catalog;
    char* root = catalog.NarrowCopy(u"E:\\", nullptr);
    EXPECT_STREQ(root, "E:\\");
    char* again = catalog.NarrowCopy(u"F:\\data", nullptr);
    EXPECT_EQ(again, root) << "the shared buffer is overwritten";
    EXPECT_STREQ(root, "F:\\data");

    char destination[512];
    std::memset(destination, 'q', sizeof destination);
    EXPECT_EQ(catalog.NarrowCopy(u"\u6B65A\u00E9", destination), destination);
    EXPECT_STREQ(destination, "eA\xE9") << "U+6B65 keeps its low byte 0x65";

    std::u16string longText(600, u'w');
    // Both a given destination and the catalog's own buffer stop at 511 characters plus the
    // terminator, so 512 bytes always suffice; a null source gives an empty string.
    EXPECT_EQ(std::strlen(catalog.NarrowCopy(longText.c_str(), destination)), 511u);
    EXPECT_EQ(std::strlen(catalog.NarrowCopy(longText.c_str(), nullptr)), 511u);
    EXPECT_STREQ(catalog.NarrowCopy(nullptr, destination), "");
}

} // namespace
