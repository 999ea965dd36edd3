/*
 * Checks FormatText, the printf-style filler for UTF-16 texts. It is tested against formats taken
 * from the message catalog and against values that are missing or of the wrong kind.
 */
#include "text/Format.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatTest, PlaceholdersOfTheCatalogTextsAreFilled) {
    // Each case is a format, its expected output and its values. %S takes a narrow string made by
    // Narrow, %s a UTF-16 one. Example: %9.0f with 125.0 pads to nine columns, six blanks then
    // 125; %3.0f with 2.4 rounds to 2 in three columns.
    struct Case {
        const char16_t* format;
        std::u16string expected;
        std::vector<FormatArg> args;
    } cases[] = {
        {u"Find Pedo USB Disk (Disk-%c), Start ?",
         u"Find Pedo USB Disk (Disk-E), Start ?",
         {Arg('E')}},
        {u"%d %% Compeleted", u"25 % Compeleted", {Arg(25)}},
        {u"Model:\t%S%c", u"Model:\tK9FJ", {Narrow("K9F"), Arg('J')}},
        {u"Distance(%s)", u"Distance(Km)", {Arg(u"Km")}},
        {u"%s:%-6d; ", u"Total steps:1234  ; ", {Arg(u"Total steps"), Arg(1234)}},
        {u"(%s):%-9.3f; ", u"(Km):7.000    ; ", {Arg(u"Km"), Arg(7.0)}},
        {u"%9.0f sec / %3.0f days", u"      125 sec /   2 days", {Arg(125.0), Arg(2.4)}},
        {u"%9.0f sec", u"      -30 sec", {Arg(-30.0)}},
        {u"%02d:%02d", u"07:05", {Arg(7), Arg(5)}},
        {u"%+d|%5s|%-5s|", u"+3|   ab|ab   |", {Arg(3), Arg(u"ab"), Arg(u"ab")}},
        {u"%.2s", u"ab", {Arg(u"abcdef")}},
        {u"\u6B65\u6570 %d", u"\u6B65\u6570 42", {Arg(42)}},
    };
    for (const Case& c : cases) {
        std::u16string got;
        switch (c.args.size()) { // initializer lists cannot be built at run time
        case 0:
            got = FormatText(c.format, {});
            break;
        case 1:
            got = FormatText(c.format, {c.args[0]});
            break;
        case 2:
            got = FormatText(c.format, {c.args[0], c.args[1]});
            break;
        default:
            got = FormatText(c.format, {c.args[0], c.args[1], c.args[2]});
            break;
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST(FormatTest, MissingOrMismatchedValuesNeverReadPastTheValuesGiven) {
    // A placeholder with no value left prints as 0 or as nothing, and so does a value of the wrong
    // kind. A percent sign followed by nothing it knows stays as written.
    EXPECT_EQ(FormatText(u"Running %d Days %d Hours %d Minutes", {Arg(1)}),
              u"Running 1 Days 0 Hours 0 Minutes");
    EXPECT_EQ(FormatText(u"%s and %S", {}), u" and ");
    EXPECT_EQ(FormatText(u"%d", {Arg(u"text")}), u"0");
    EXPECT_EQ(FormatText(u"%s", {Arg(5)}), u"");
    EXPECT_EQ(FormatText(u"50%", {}), u"50%");
    EXPECT_EQ(FormatText(u"%q %", {}), u"%q %");
    // A width of 99999 still yields only 511 characters.
    EXPECT_EQ(FormatText(u"%99999d", {Arg(1)}).size(), 511u) << "widths are bounded";
}

} // namespace
