#include "support/TempFolder.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace {

struct CliResult {
    int exitCode;
    std::string out;
};

// Runs walkabout-cli with the arguments (quoted for the shell) and the environment given.
CliResult Cli(const std::string& arguments, const std::string& environment = "LANG=C.UTF-8") {
    std::string command =
        "env -i " + environment + " " WALKABOUT_CLI " " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(MessagesCommandTest, PrintsEveryMessageOnItsOwnLineWithEscapes) {
    TempFolder dir;
    CliResult run = Cli("--workdir '" + dir.Path().string() + "' messages --lang 0");
    ASSERT_EQ(run.exitCode, 0);
    auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 168u);
    EXPECT_EQ(lines[0], "0\t Walkabout_2 ");
    EXPECT_EQ(lines[167], "167\tDay Target(Steps)");
    EXPECT_EQ(lines[88], "88\tDriver %c:\\nModel:\\t%S%c\\n\\nLast Update:\\t%S\\t\\n\\nCurrent "
                         "Time:\\t%S\\nWatch Time:\\t%S\\n\\nDifference:\\t%S");
}

TEST(MessagesCommandTest, TranslatedLineBreaksShowAsBackslashRAndN) {
    TempFolder dir;
    CliResult run = Cli("--workdir '" + dir.Path().string() + "' messages --lang=3");
    ASSERT_EQ(run.exitCode, 0);
    auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 168u);
    EXPECT_NE(lines[88].find("\\r\\n"), std::string::npos);
    EXPECT_NE(lines[88].find(" \\t"), std::string::npos);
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
    EXPECT_EQ(Cli("--workdir '" + dir.Path().string() + "' messages", "LANG=de_DE.UTF-8").out,
              korean);
    EXPECT_EQ(ReadBytes(dir / "Walkabout2.INI"), "[Advance]\r\nLanguage=7\r\n");
}

TEST(MessagesCommandTest, BadUseIsRefusedWithExitCodeTwo) {
    TempFolder dir;
    std::string workdir = "--workdir '" + dir.Path().string() + "' ";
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
