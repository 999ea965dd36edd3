/*
 * Checks the career page: the texts built from the totals in AppSettings, and what ResetCareer
 * deletes, keeps, asks and reports. Parameterised cases trace distance, time and kcal through unit
 * mode and model. A fixture prepares month files, a log and stored totals, and then checks either
 * that everything was kept or that the user starts afresh. A derived fixture attaches a simulated
 * RT7 and counts the commands that reach its device.
 */
#include "analysis/Career.h"
#include "app/SettingKeys.h"
#include "data/MonthStore.h"
#include "sim/SimulatedWatch.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"
#include "text/Utf.h"

#include <gtest/gtest.h>

namespace {

struct CareerCase {
    const char* name;
    int unitMode;
    const char* model;
    int steps;
    int stepLengthCm;
    int minutes;
    const char* distance;
    const char* time;
    const char* kcal;
};

// 10000 steps of 70 cm give 700000 cm, or 7.000 km. Miles divide that by 1.6, giving 4.375. Kcal
// follows the steps, not the minutes: 84 and 1505 minutes both give 426.825, while 0 minutes gives
// 0. RT7 and K9F take kcal from distance instead, 435.120 for 7 km. 1505 minutes are 1440 + 60 +
// 5, which is 1 day 1 hour 5 minutes. 31 million steps of 70 cm make 2,170,000,000 cm, past the
// 32-bit int limit of 2,147,483,647. 310000 minutes are 215 days and 400 minutes, which is 215
// days 6 hours 40 minutes.
const CareerCase kCareerCases[] = {
    {"Km_RightAligned", 0, "", 10000, 70, 84, "    7.000 km", "0 Days 1 Hours 24 Mintues",
     "  426.825 kcal"},
    {"Miles_Imperial_SameKcal", 1, "", 10000, 70, 84, "    4.375 miles",
     "0 Days 1 Hours 24 Mintues", "  426.825 kcal"},
    {"DaysHoursMinutes", 0, "", 10000, 70, 1505, "    7.000 km", "1 Days 1 Hours 5 Mintues",
     "  426.825 kcal"},
    {"NoActiveMinute_NoKcal", 0, "", 10000, 70, 0, "    7.000 km", "0 Days 0 Hours 0 Mintues",
     "    0.000 kcal"},
    {"NoActiveMinute_NoKcal_RT7", 0, "RT7", 10000, 70, 0, "    7.000 km",
     "0 Days 0 Hours 0 Mintues", "    0.000 kcal"},
    {"RT7_KcalByDistance", 0, "RT7", 10000, 70, 60, "    7.000 km", "0 Days 1 Hours 0 Mintues",
     "  435.120 kcal"},
    {"ThirtyOneMillionSteps_PastIntRange", 0, "", 31000000, 70, 310000, "21700.000 km",
     "215 Days 6 Hours 40 Mintues", "1323157.500 kcal"},
    {"ThirtyOneMillionSteps_Miles", 1, "", 31000000, 70, 310000, "13562.500 miles",
     "215 Days 6 Hours 40 Mintues", "1323157.500 kcal"},
    {"ThirtyOneMillionSteps_K9F_KcalByDistance", 0, "K9F", 31000000, 70, 310000, "21700.000 km",
     "215 Days 6 Hours 40 Mintues", "1348872.000 kcal"},
    {"NothingCollected", 0, "", 0, 70, 0, "    0.000 km", "0 Days 0 Hours 0 Mintues",
     "    0.000 kcal"},
};

class CareerTextsTest : public ::testing::TestWithParam<CareerCase> {};

TEST_P(CareerTextsTest, ShowTheTotalsAsThePageDoes) {
    const CareerCase& c = GetParam();
    TestWorld world;
    AppSettings& s = world.ctx.appSettings;
    s.UnitMode = c.unitMode;
    s.TotalSteps = c.steps;
    s.StepSize = c.stepLengthCm;
    s.TotalPeriod = c.minutes;
    // 60 kg, the weight every expected kcal value in the table assumes.
    s.Weight_g = 60000;
    world.ctx.watch.ModelCode = c.model;

    CareerView view = CareerViewOf(world.ctx);

    EXPECT_EQ(view.Steps, FromUtf8(std::to_string(c.steps)));
    EXPECT_EQ(view.Distance, FromUtf8(c.distance));
    EXPECT_EQ(view.Time, FromUtf8(c.time));
    EXPECT_EQ(view.Kcal, FromUtf8(c.kcal));
}

INSTANTIATE_TEST_SUITE_P(Career, CareerTextsTest, ::testing::ValuesIn(kCareerCases), CaseName());

TEST(CareerTest, LabelsAndTheTimeThatRt7AndK9fDoNotCount) {
    TestWorld world;
    CareerView view = CareerViewOf(world.ctx);
    EXPECT_EQ(view.StepsLabel, u"Total Steps:");
    EXPECT_EQ(view.DistanceLabel, u"Total Distance:");
    EXPECT_EQ(view.TimeLabel, u"Total Time:");
    EXPECT_EQ(view.KcalLabel, u"Total KCal:");
    EXPECT_EQ(view.ResetText, u"Reset/Zero");

    // Only RT7 and K9F hide the total time; an empty model and other models show it.
    const std::pair<const char*, bool> timeShown[] = {
        {"", true}, {"K8A", true}, {"K9D", true}, {"RT7", false}, {"K9F", false}};
    for (const auto& [model, shown] : timeShown) {
        world.ctx.watch.ModelCode = model;
        EXPECT_EQ(CareerViewOf(world.ctx).TimeShown, shown) << model;
    }
}

// A user with two months of steps, an RT7's Step file, a log and totals in the settings file.
class CareerResetTest : public ::testing::Test {
protected:
    // The same cells are written to two Pedo months and one Step month, so a reset can be seen to
    // remove only the Pedo files. The totals 240 and 2 are set both in memory and in the settings
    // file.
    CareerResetTest() {
        MonthStepArray cells{};
        cells[CellIndex(31, 8, 0)] = 120;
        EXPECT_TRUE(SaveMonth(ctx.work, 2017, 10, MonthKind::Pedo, cells));
        EXPECT_TRUE(SaveMonth(ctx.work, 2017, 11, MonthKind::Pedo, cells));
        EXPECT_TRUE(SaveMonth(ctx.work, 2017, 10, MonthKind::Step, cells));
        WriteBytes(ctx.work.LogPath(), "2017-10-31 08:00:00 ...\r\n");
        ctx.appSettings.TotalSteps = 240;
        ctx.appSettings.TotalPeriod = 2;
        ctx.settingsFile.WriteInts({{keys::TotalSteps, 240}, {keys::TotalPeriod, 2}});
    }

    bool Exists(const std::filesystem::path& path) { return std::filesystem::exists(path); }
    std::filesystem::path Month(const char* name) { return MonthFolder(ctx.work) / name; }

    void ExpectEverythingKept() {
        EXPECT_TRUE(Exists(Month("Pedo201710.BIN")));
        EXPECT_TRUE(Exists(Month("Pedo201711.BIN")));
        EXPECT_TRUE(Exists(ctx.work.LogPath()));
        EXPECT_EQ(ctx.appSettings.TotalSteps, 240);
        EXPECT_EQ(ctx.settingsFile.ReadInt(keys::TotalSteps, -1), 240);
        EXPECT_EQ(ctx.settingsFile.ReadInt(keys::TotalPeriod, -1), 2);
        EXPECT_EQ(world.host.staleMarks, 0);
    }

    void ExpectUserStartsAfresh() {
        EXPECT_FALSE(Exists(Month("Pedo201710.BIN")));
        EXPECT_FALSE(Exists(Month("Pedo201711.BIN")));
        EXPECT_TRUE(Exists(Month("Step201710.BIN"))) << "Step files stay";
        EXPECT_FALSE(Exists(ctx.work.LogPath()));
        EXPECT_EQ(ctx.appSettings.TotalSteps, 0);
        EXPECT_EQ(ctx.appSettings.TotalPeriod, 0);
        // The exact bytes show the settings file holds only the zeroed Summary totals afterwards.
        EXPECT_EQ(ReadBytes(ctx.settingsFile.Path()),
                  "[Summary]\r\nTotalSteps=0\r\nTotalPeriod=0\r\n");
        // One stale mark is expected, and no message at all.
        EXPECT_EQ(world.host.staleMarks, 1);
        MonthStepArray cells{};
        EXPECT_EQ(LoadMonth(ctx.work, 2017, 10, MonthKind::Pedo, cells), MonthFile::Missing)
            << "the report of any month is empty";
        EXPECT_TRUE(world.host.messages.empty());
    }

    TestWorld world;
    Context& ctx = world.ctx;
};

TEST_F(CareerResetTest, YesClearsTotalsMonthFilesAndLog) {
    EXPECT_TRUE(ResetCareer(ctx));
    ASSERT_EQ(world.host.questions.size(), 1u);
    EXPECT_EQ(world.host.questions[0], u"Start|Confirm to clear all data (Y/N) ?");
    ExpectUserStartsAfresh();
    EXPECT_EQ(CareerViewOf(ctx).Distance, u"    0.000 km");
}

// Answering No returns false and leaves every file and total as it was.
TEST_F(CareerResetTest, NoKeepsEverything) {
    world.host.answer = false;
    EXPECT_FALSE(ResetCareer(ctx));
    EXPECT_EQ(world.host.questions.size(), 1u);
    ExpectEverythingKept();
}

TEST_F(CareerResetTest, AutoConfirmResetsWithoutAQuestion) {
    ctx.appSettings.AutoConfirm = 1;
    world.host.answer = false; // would say No if asked
    EXPECT_TRUE(ResetCareer(ctx));
    EXPECT_TRUE(world.host.questions.empty());
    ExpectUserStartsAfresh();
}

// Missing month folder and log still count as a successful reset and raise no message.
TEST_F(CareerResetTest, NothingToDeleteIsNoFault) {
    std::filesystem::remove_all(MonthFolder(ctx.work));
    std::filesystem::remove(ctx.work.LogPath());
    EXPECT_TRUE(ResetCareer(ctx));
    EXPECT_TRUE(world.host.messages.empty());
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::TotalSteps, -1), 0);
}

// A read-only month folder keeps its files and raises exactly one message. The totals are still
// zeroed in memory and in the settings file.
TEST_F(CareerResetTest, FilesThatStayAreToldAndTheTotalsAreResetAnyway) {
    ctx.appSettings.AutoConfirm = 1;
    // Only the month folder refuses: the settings and the log stay within reach (of the
    // unprivileged user the read-only run becomes when the tests run as root).
    std::filesystem::permissions(world.dir.Path(), std::filesystem::perms::all);
    bool told = RunWithFolderReadOnly(MonthFolder(ctx.work), [&] {
        return ResetCareer(ctx) && ctx.appSettings.TotalSteps == 0 &&
               world.host.messages.size() == 1;
    });
    EXPECT_TRUE(told);
    EXPECT_TRUE(Exists(Month("Pedo201710.BIN")));
    EXPECT_EQ(ctx.settingsFile.ReadInt(keys::TotalSteps, -1), 0);
}

// Which watch is told to clear its own data, and how the command reaches it.
class CareerResetWatchTest : public CareerResetTest {
protected:
    // Auto-confirm skips the question. The simulated RT7 holds 300 steps, so a clear shows as its
    // stored steps dropping to 0.
    CareerResetWatchTest() {
        ctx.appSettings.AutoConfirm = 1;
        world.scsi.Attach(kDevice, watch);
        EXPECT_TRUE(watch.AddMinuteSteps({2017, 10, 31, 2, 9, 0, 0, 0}, 300));
    }

    // Collects the result of each block sent to `device` whose first two bytes are 0xFE 0x06.
    std::vector<int> ClearCommandsTo(const std::string& device) const {
        std::vector<int> found;
        for (const auto& sent : world.scsi.sent)
            if (sent.Device == device && sent.Block[0] == 0xFE && sent.Block[1] == 0x06)
                found.push_back(sent.Result);
        return found;
    }

    static constexpr const char* kDevice = "/dev/sdy";
    SimulatedWatch watch{world.clock, SimWatchIdentity{true, "RT7", 'A', '1', true}};
};

TEST_F(CareerResetWatchTest, Rt7WithItsDeviceOpenIsClearedThroughIt) {
    ctx.watch.ModelCode = "RT7";
    ctx.watch.Device = world.scsi.Open(kDevice);

    EXPECT_TRUE(ResetCareer(ctx));

    // Exactly one such command is sent, it returns 0, and no other command follows it.
    EXPECT_EQ(ClearCommandsTo(kDevice), std::vector<int>{0});
    EXPECT_EQ(world.scsi.sent.size(), 1u);
    EXPECT_EQ(watch.Data().StoredSteps(), 0u);
    ExpectUserStartsAfresh();
}

TEST_F(CareerResetWatchTest, OnlyRt7AndK9fAreClearedAndOnlyWhenTheyCanBeReached) {
    struct Case {
        const char* model;
        bool deviceOpen;
        char letter;
        bool cleared;
    } cases[] = {
        {"K9F", true, 0, true},     {"RT7", false, 'E', true}, // through its drive letter
        {"RT7", false, '*', false}, {"RT7", false, 0, false},
        {"K8A", true, 'E', false},  {"", false, 'E', false},
    };
    // Drive E is plugged onto the same device path, which is what makes the RT7 case with letter E
    // reachable.
    world.drives.Plug('E', {world.dir.Path(), kDevice, DriveType::Removable});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " letter " + std::to_string(c.letter));
        world.scsi.sent.clear();
        ctx.watch.ModelCode = c.model;
        ctx.watch.DriveLetter = c.letter;
        ctx.watch.Device = c.deviceOpen ? world.scsi.Open(kDevice) : -1;

        EXPECT_TRUE(ResetCareer(ctx));

        EXPECT_EQ(ClearCommandsTo(kDevice).size(), c.cleared ? 1u : 0u);
        EXPECT_EQ(world.scsi.sent.size(), c.cleared ? 1u : 0u) << "no other command";
        // Each round closes the handle it opened, so the count checked after the loop shows no
        // handle is left open.
        if (ctx.watch.Device >= 0)
            world.scsi.Close(ctx.watch.Device);
    }
    EXPECT_EQ(world.scsi.openHandles, 0);
}

} // namespace
