#ifdef WALKABOUT_WINDOW

#include "CliRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// The window program answers its command line before it needs a display: help, version and
// usage errors work on a machine without one, and without one it says so in a line.
TEST(WindowCommandLineTest, AnswersBeforeItNeedsADisplay) {
    struct Case {
        const char* name;
        const char* arguments;
        const char* environment;
        int exitCode;
        const char* out;   // what standard output starts with
        const char* error; // what standard error starts with
    } cases[] = {
        {"Version", "--version", "", 0, "walkabout " WALKABOUT_VERSION "\n", ""},
        {"Help", "--help", "", 0, "usage: walkabout [--data-home | --workdir DIR]", ""},
        {"ToolkitOptionsAreLeftToIt", "-platform offscreen -style=Fusion --reverse --version", "",
         0, "walkabout " WALKABOUT_VERSION "\n", ""},
        {"UnknownOption", "--colour", "", 2, "", "walkabout: --colour: unknown option\n"},
        {"StrayArgument", "steps", "", 2, "", "walkabout: steps: unexpected argument\n"},
        {"TwoWorkingFolders", "--data-home --workdir /tmp", "", 2, "",
         "walkabout: --data-home and --workdir both name the working folder"},
        {"NoDisplay", "", "", 1, "", "walkabout: no display to show the window on"},
        {"DisplayThatIsNotThere", "", "DISPLAY=:97", 1, "",
         "walkabout: the window cannot be shown: "},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        std::string environment =
            std::string("LANG=C.UTF-8 HOME=") + dir.Path().string() + " " + c.environment;
        CliResult run =
            RunProgram(WALKABOUT_WINDOW, c.arguments, environment, (dir / "errors").string());
        std::string errors = ReadBytes(dir / "errors");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << errors;
        EXPECT_TRUE(run.out.starts_with(c.out)) << c.name << "\n" << run.out;
        EXPECT_TRUE(errors.starts_with(c.error)) << c.name << "\n" << errors;
        if (c.exitCode == 1) {
            EXPECT_EQ(Lines(errors).size(), 1u) << c.name << ": one line\n" << errors;
        }
        EXPECT_FALSE(std::filesystem::exists(dir / ".local")) << c.name << ": nothing made";
    }
}

} // namespace

#endif
