#include "app/SettingsDocument.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

std::string Utf16LeUnits(std::u16string_view text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

TEST(SettingsDocumentTest, UnchangedDocumentGivesBackEveryByte) {
    const std::string files[] = {
        ""s,
        "[A]\r\nk=v"s,
        "\xFF\xFE"s + Utf16LeUnits(u"[A]\r\nk=v") + "x", // odd length
        "\xFF\xFE"s + Utf16LeUnits(u"[A]\nk=\xD800\n"),  // a lone surrogate
        "\xFE\xFF\0[\0A\0]\0\r"s,                        // big-endian
        "\xEF\xBB\xBF[A]\nk=\xFF\xC0\n"s,                // marked UTF-8 holding stray bytes
        "[A]\rk=\xE9\0\x80\r"s,                          // 8-bit with a zero byte
        "[A]\r\n\n\r\rk=v\n\r"s,                         // every line end at once
        Utf16LeUnits(u"[A]\r\nk=\x6B69\r\n") + "\x01",   // no mark, odd length
    };
    for (const std::string& bytes : files)
        EXPECT_EQ(SettingsDocument::FromBytes(bytes).ToBytes(), bytes)
            << ::testing::PrintToString(bytes);
}

TEST(SettingsDocumentTest, ValueWithStrayBytesKeepsAUtf8FileUtf8) {
    SettingsDocument doc = SettingsDocument::FromBytes("[A]\r\nName=zo\xC3\xA9\r\nPath=x\r\n");
    doc.Set("A", "Path", "\xFFtool");
    const std::string bytes = doc.ToBytes();
    EXPECT_EQ(bytes, "[A]\r\nName=zo\xC3\xA9\r\nPath=\xEF\xBF\xBDtool\r\n");
    SettingsDocument again = SettingsDocument::FromBytes(bytes);
    EXPECT_EQ(again.Find("A", "Name"), "zo\xC3\xA9");
}

// A file whose own form would read back as other text after a change gets a byte-order mark,
// and every value reads back as it was meant.
struct MarkCase {
    const char* Name;
    std::string Before;
    std::string Value; // for key k
};

void PrintTo(const MarkCase& c, std::ostream* out) {
    *out << c.Name;
}

const MarkCase kMarkCases[] = {
    {"Utf16LeOutgrownByItsValue", Utf16LeUnits(u"[A]\r\nk=1\r\nj=2\r\n"),
     [] {
         std::string text;
         for (int i = 0; i < 40; ++i)
             text += "\xE6\xAD\xA9";
         return text;
     }()},
    // j's two bytes would read as one UTF-8 character once k's stray byte is gone.
    {"EightBitLosingItsLastStrayByte", "[A]\r\nk=\xE9\r\nj=\xC3\xA9\r\n", "e"},
};

class SettingsDocumentMarkTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(SettingsDocumentMarkTest, FileGainsAMarkAndReadsBackAsMeant) {
    SettingsDocument doc = SettingsDocument::FromBytes(GetParam().Before);
    const std::string j(doc.Find("A", "j").value_or("missing"));
    doc.Set("A", "k", GetParam().Value);

    const std::string bytes = doc.ToBytes();
    EXPECT_TRUE(bytes.starts_with("\xFF\xFE")) << ::testing::PrintToString(bytes);
    SettingsDocument again = SettingsDocument::FromBytes(bytes);
    EXPECT_EQ(again.Find("A", "k"), GetParam().Value);
    EXPECT_EQ(again.Find("A", "j"), j);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsDocumentMarkTest, ::testing::ValuesIn(kMarkCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SettingsDocumentTest, EightBitFileLeftPlainAsciiStaysAsItIs) {
    SettingsDocument doc = SettingsDocument::FromBytes("[A]\r\nk=caf\xE9\r\n");
    EXPECT_EQ(doc.Find("A", "k"), "caf\xC3\xA9");
    doc.Set("A", "k", "cafe");
    EXPECT_EQ(doc.ToBytes(), "[A]\r\nk=cafe\r\n");
}

} // namespace
