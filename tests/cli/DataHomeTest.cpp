#include "CliRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// --data-home keeps everything in the user's data folder, made on first use for the user alone,
// where the program started from the desktop menu keeps it too.
TEST(DataHomeTest, TheUsersDataFolderIsTheWorkingFolder) {
    TempFolder dir;
    const std::string home = (dir / "home").string();
    const std::string xdg = (dir / "xdg").string();
    struct Case {
        std::string environment;
        fs::path folder;
    } cases[] = {
        {"XDG_DATA_HOME=" + xdg + " HOME=" + home, dir / "xdg" / "walkabout"},
        {"HOME=" + home, dir / "home" / ".local" / "share" / "walkabout"},
        {"XDG_DATA_HOME=relative/data HOME=" + home,
         dir / "home" / ".local" / "share" / "walkabout"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / "home");
        fs::remove_all(dir / "xdg");
        for (int run = 0; run < 2; ++run) { // made, then found
            CliResult exported = Cli("--data-home export day 2017-10-31", c.environment);
            EXPECT_EQ(exported.exitCode, 0) << c.environment;
            EXPECT_TRUE(exported.out.starts_with((c.folder / "Report").string())) << exported.out;
            EXPECT_EQ(fs::status(c.folder).permissions(), fs::perms::owner_all) << c.folder;
        }
    }
}

TEST(DataHomeTest, WithoutAHomeItSaysSoAndMakesNothing) {
    TempFolder dir;
    CliResult run = Cli("--data-home career", "LANG=C.UTF-8", (dir / "errors").string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(ReadBytes(dir / "errors"),
              "walkabout-cli: --data-home: neither XDG_DATA_HOME nor HOME names a folder\n");
}

} // namespace
