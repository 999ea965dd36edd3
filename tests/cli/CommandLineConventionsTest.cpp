/*
 * Checks, case by case, how walkabout-cli answers help, version and bad usage. Each Case gives the
 * arguments placed after a --workdir that points at a fresh temporary folder, the expected exit
 * code, the start of standard output and one line that standard error must hold. Help and version
 * exit 0. Every usage error exits 2 with a line naming the program, the command where there is
 * one, and the offending word.
 */
#include "CliRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// What a user types, and what comes back: the exit code, a line standard output starts with,
// and a line standard error holds (empty: nothing is printed there).
struct Case {
    const char* name;
    const char* arguments;
    int exitCode;
    // Compared with starts_with, so an empty string accepts any output.
    const char* outStart;
    // Looked for anywhere in standard error with a newline appended, so it must be a whole line's
    // end.
    const char* errorLine;
};

class CommandLineConventionsTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineConventionsTest, AnswersAsTheConventionsSay) {
    const Case& c = GetParam();
    TempFolder dir;
    // Each case gets its own temporary folder, so no settings carry over between cases.
    CliResult run = Cli(std::string("--workdir ") + Quoted(dir.Path().string()) + " " + c.arguments,
                        "LANG=C.UTF-8", (dir / "errors").string());
    const std::string errors = ReadBytes(dir / "errors");
    EXPECT_EQ(run.exitCode, c.exitCode) << errors;
    EXPECT_TRUE(run.out.starts_with(c.outStart)) << run.out;
    // An empty errorLine requires standard error to be empty altogether, not just to lack some
    // line.
    if (*c.errorLine)
        EXPECT_NE(errors.find(std::string(c.errorLine) + "\n"), std::string::npos) << errors;
    else
        EXPECT_EQ(errors, "");
}

// Built by string-literal concatenation with the build's WALKABOUT_VERSION; held as a std::string
// that lives for the whole program, so the c_str pointers stored in the cases stay valid.
const std::string kVersion = "walkabout-cli " WALKABOUT_VERSION "\n";
const char* kProgramHelp = "usage: walkabout-cli [OPTIONS] COMMAND [ARGS]\n";
const char* kReportHelp =
    "usage: walkabout-cli [OPTIONS] report month|week|day YYYY-MM-DD [--series]\n";

// The name generator names each test after Case::name, so every name must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cli, CommandLineConventionsTest,
    testing::Values(
        Case{"Version", "--version", 0, kVersion.c_str(), ""},
        Case{"VersionBeforeACommand", "--version report day 2017-10-31", 0, kVersion.c_str(), ""},
        Case{"Help", "--help", 0, kProgramHelp, ""}, Case{"ShortHelp", "-h", 0, kProgramHelp, ""},
        Case{"HelpCommand", "help", 0, kProgramHelp, ""},
        Case{"HelpBeforeACommand", "--help report", 0, kReportHelp, ""},
        Case{"HelpForACommand", "help report", 0, kReportHelp, ""},
        Case{"HelpAfterACommand", "report day --help", 0, kReportHelp, ""},
        Case{"HelpForNoCommand", "help fly", 2, "",
             "walkabout-cli: fly: not a command, expected one of: messages scan set-clock "
             "clock-check collect report sleep export career missions"},
        Case{"NoCommand", "", 2, "", "walkabout-cli: a command is needed"},
        Case{"UnknownCommand", "fly", 2, "", "walkabout-cli: fly: not a command"},
        Case{"UnknownOption", "--colour report", 2, "", "walkabout-cli: --colour: unknown option"},
        Case{"OptionWithoutItsValue", "--workdir", 2, "", "walkabout-cli: --workdir needs a value"},
        Case{"NotADate", "report day 2026-13-45", 2, "",
             "walkabout-cli report: 2026-13-45: not a date, expected YYYY-MM-DD"},
        Case{"NoSuchDay", "sleep 2026-02-30", 2, "",
             "walkabout-cli sleep: 2026-02-30: not a date, expected YYYY-MM-DD"},
        Case{"NotAView", "report fortnight 2026-01-01", 2, "",
             "walkabout-cli report: fortnight: not a view, expected month, week or day"},
        Case{"NotAViewToExport", "export week 2026-01-01", 2, "",
             "walkabout-cli export: week: not a view, expected month or day"},
        Case{"ValueOutOfRange", "set-clock --fine-tune 500", 2, "",
             "walkabout-cli set-clock: --fine-tune 500: expected a whole number from -99 to 99"},
        Case{"UnexpectedArgument", "career now", 2, "",
             "walkabout-cli career: now: unexpected argument"},
        Case{"UsageAfterAnError", "missions all", 2, "",
             "usage: walkabout-cli [OPTIONS] missions"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
