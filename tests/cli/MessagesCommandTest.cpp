/*
 * Checks the messages command, which prints one language's message table with one line per
 * message: its number, a tab, then the text with control characters shown as backslash escapes.
 * --lang picks the language by number, and numbers outside the languages print English. Without
 * --lang, the Language setting in Walkabout2.INI decides, and the file is read without being
 * rewritten.
 */
#include "CliRun.h"
#include "support/TempFolder.h"
#include "text/NewMessages.h"

#include <gtest/gtest.h>

namespace {

TEST(MessagesCommandTest, PrintsEveryMessageOnItsOwnLineWithEscapes) {
    TempFolder dir;
    CliResult run = Cli("--workdir '" + dir.Path().string() + "' messages --lang 0");
    ASSERT_EQ(run.exitCode, 0);
    auto lines = Lines(run.out);
    // One line per message, msg::kCount lines in all.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(msg::kCount));
    EXPECT_EQ(lines[0], "0\t Walkabout_2 ");
    EXPECT_EQ(lines[167], "167\tDay Target(Steps)");
    EXPECT_EQ(lines[178], "178\tnot a regular file");
    // Message 88's newlines and tabs print as \n and \t, which keeps it on one line.
    EXPECT_EQ(lines[88], "88\tDriver %c:\\nModel:\\t%S%c\\n\\nLast Update:\\t%S\\t\\n\\nCurrent "
                         "Time:\\t%S\\nWatch Time:\\t%S\\n\\nDifference:\\t%S");
}

TEST(MessagesCommandTest, TranslatedLineBreaksShowAsBackslashRAndN) {
    TempFolder dir;
    CliResult run = Cli("--workdir '" + dir.Path().string() + "' messages --lang=3");
    ASSERT_EQ(run.exitCode, 0);
    auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(msg::kCount));
    EXPECT_NE(lines[88].find("\\r\\n"), std::string::npos);
    EXPECT_NE(lines[88].find(" \\t"), std::string::npos);
    // Only checks that language 3 differs from English here, not its wording.
    EXPECT_NE(lines[1], "1\tHeight");
}

TEST(MessagesCommandTest, AnyNumberOutsideTheLanguagesPrintsEnglish) {
    TempFolder dir;
    std::string english = Cli("--workdir '" + dir.Path().string() + "' messages --lang 0").out;
    EXPECT_EQ(Cli("--workdir '" + dir.Path().string() + "' messages --lang 8").out, english);
    EXPECT_EQ(Cli("--workdir '" + dir.Path().string() + "' messages --lang -1").out, english);
}

TEST(MessagesCommandTest, WithoutLangItUsesTheLanguageTheProgramWouldStartWith) {
    TempFolder dir;
    std::string korean = Cli("--workdir '" + dir.Path().string() + "' messages --lang 7").out;
    WriteBytes(dir / "Walkabout2.INI", "[Advance]\r\nLanguage=7\r\n");
    // LANG=de_DE.UTF-8 shows that the Language setting in the INI wins over the environment's
    // locale.
    EXPECT_EQ(Cli("--workdir '" + dir.Path().string() + "' messages", "LANG=de_DE.UTF-8").out,
              korean);
    EXPECT_EQ(ReadBytes(dir / "Walkabout2.INI"), "[Advance]\r\nLanguage=7\r\n");
}

TEST(MessagesCommandTest, BadUseIsRefusedWithExitCodeTwo) {
    TempFolder dir;
    std::string workdir = "--workdir '" + dir.Path().string() + "' ";
    // Refused: a value that is not a number, a missing value, an option after the command, an
    // unknown command, a working folder that does not exist, and no arguments at all.
    for (std::string arguments :
         {workdir + "messages --lang x", workdir + "messages --lang",
          workdir + "messages --workdir /tmp", workdir + "frobnicate",
          std::string("--workdir '") + (dir / "missing").string() + "' messages",
          std::string("")}) {
        CliResult run = Cli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
    }
}

} // namespace
