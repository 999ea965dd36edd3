// The one-pass index of a message table against the counting read it replaces in lookups:
// every entry, every index outside the table, every damaged table must read the same.

#include "TableText.h"
#include "text/MessageCatalog.h"
#include "text/NewMessages.h"
#include "text/TextTables.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

std::string Printable(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[12];
            std::snprintf(hex, sizeof hex, "<%04X>", unsigned(c));
            out += hex;
        }
    }
    return out;
}

// Entry `index` of `table` as both readers give it: found or not, and all 512 characters of
// the counting read's buffer, which must be the indexed text followed by zeros.
testing::AssertionResult SameEntry(std::span<const unsigned char> table,
                                   const TableEntries& entries, int index) {
    char16_t counted[MessageCatalog::kResultChars];
    const bool found = ReadTableEntry(table, index, counted);
    const char16_t* text = entries.Text(index);
    const std::u16string_view indexed = entries.View(index);
    if (found != (text != nullptr))
        return testing::AssertionFailure() << "entry " << index << ": counting read found " << found
                                           << ", index found " << (text != nullptr);
    if (text && (text != indexed.data() || text[indexed.size()] != u'\0'))
        return testing::AssertionFailure() << "entry " << index << ": text and view differ";
    std::u16string padded(indexed);
    if (padded.size() > MessageCatalog::kResultChars)
        return testing::AssertionFailure()
               << "entry " << index << ": " << padded.size() << " characters";
    padded.resize(MessageCatalog::kResultChars, u'\0');
    if (padded != std::u16string_view(counted, MessageCatalog::kResultChars))
        return testing::AssertionFailure()
               << "entry " << index << ": counting read \""
               << Printable(std::u16string_view(counted, MessageCatalog::kResultChars)
                                .substr(0, indexed.size() + 8))
               << "\", index \"" << Printable(indexed) << "\"";
    return testing::AssertionSuccess();
}

// Every index from below zero to well past the last entry, and the extremes.
void ExpectSameEntries(std::span<const unsigned char> table, const std::string& name) {
    SCOPED_TRACE(name);
    const TableEntries entries(table);
    for (int index = -3; index <= entries.Count() + 50; ++index)
        ASSERT_TRUE(SameEntry(table, entries, index));
    for (int index : {INT_MIN, INT_MAX, INT_MAX / 2 + 1})
        ASSERT_TRUE(SameEntry(table, entries, index));
}

// The seven shipped tables and the empty one of any other language.
TEST(TableEntriesTest, ReadsEveryShippedTableAsTheCountingReadDoes) {
    for (int language = 0; language <= 7; ++language) {
        const TextTable table = TranslatedTable(language);
        const TableEntries entries(table.Bytes);
        EXPECT_EQ(entries.Count(), language == 0 ? 0 : msg::kCount) << table.Name;
        ExpectSameEntries(table.Bytes, "language " + std::to_string(language));
    }
}

TEST(TableEntriesTest, CatalogGivesTheCountingReadsTextInEveryLanguage) {
    MessageCatalog catalog;
    char16_t counted[MessageCatalog::kResultChars];
    // Languages in an order that is not the tables' own, so each is first read mid-run.
    for (int language : {6, 3, 1, 7, 2, 5, 4}) {
        for (int index = -3; index < msg::kCount + 50; ++index) {
            ReadTableEntry(TranslatedTable(language).Bytes, index, counted);
            ASSERT_EQ(std::u16string(catalog.GetMsg(language, index)), std::u16string(counted))
                << "language " << language << ", entry " << index;
        }
    }
}

std::vector<unsigned char> WithoutLastByte(std::vector<unsigned char> bytes) {
    bytes.pop_back();
    return bytes;
}

struct DamagedTable {
    const char* name;
    std::vector<unsigned char> bytes;
};

TEST(TableEntriesTest, ReadsDamagedTablesAsTheCountingReadDoes) {
    const std::u16string longText(300, u'x');
    const DamagedTable cases[] = {
        {"empty", {}},
        {"one byte", {0x22}},
        {"byte-order mark only", TableBytes(u"\uFEFF")},
        {"no quotes at all", TableBytes(u"TCHAR * deMsg [] = { _T(), };")},
        {"unclosed last text", TableBytes(u"_T(\"one\"), _T(\"unclosed")},
        {"ends on an opening quote", TableBytes(u"_T(\"one\"), _T(\"")},
        {"lone quote", TableBytes(u"\"")},
        {"empty texts", TableBytes(u"\"\"\"\"\"\"x\"")},
        {"odd length, last half a quote", WithoutLastByte(TableBytes(u"_T(\"ab\")\""))},
        {"odd length inside a text", WithoutLastByte(TableBytes(u"_T(\"ab"))},
        {"characters that only look like quotes",
         TableBytes(u"\"a\u2200b\u0122c\u201C\uFF02\u2022\"\"\"")},
        {"zero and unpaired surrogates in a text",
         TableBytes(std::u16string(u"\"a") + u'\0' + u"b\xD800\xDFFF\uFFFF\", \"after\"")},
        {"over-long then short", TableBytes(u"_T(\"" + longText + u"\"), _T(\"next\")")},
        {"exactly 255 and 256", TableBytes(u"\"" + std::u16string(255, u'a') + u"\"\"" +
                                           std::u16string(256, u'b') + u"\"")},
        {"over-long and unclosed", TableBytes(u"\"" + longText)},
        {"escape pair split by the cut",
         TableBytes(u"\"" + std::u16string(254, u'y') + u"\\n\", \"z\\t\"")},
        // A backslash before a closing quote, a backslash alone, a pair in an unclosed text.
        {"escapes", TableBytes(u"\"\\n\\t\\\\n\\\\\\x\\\", \"\\\", \"\\n")},
    };
    for (const DamagedTable& table : cases)
        ExpectSameEntries(table.bytes, table.name);
}

// Whatever the table fuzz target has been seeded with, or has found and kept.
TEST(TableEntriesTest, ReadsEveryTableOfTheFuzzCorpusAsTheCountingReadDoes) {
    const std::filesystem::path corpus =
        std::filesystem::path(__FILE__).parent_path() / "../../fuzz/corpus/fuzz-table";
    int files = 0;
    for (const auto& file : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(file.path(), std::ios::binary);
        ASSERT_TRUE(in) << file.path();
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
        ExpectSameEntries(bytes, file.path().filename().string());
        ++files;
    }
    EXPECT_GT(files, 0) << "no corpus in " << corpus;
}

} // namespace
