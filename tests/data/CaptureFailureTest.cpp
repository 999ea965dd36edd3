#include "data/CaptureFixture.h"
#include "platform/DurableSeam.h"
#include "text/Utf.h"

#include <cerrno>

namespace {

// A capture that cannot store what it read must leave every file and counter as it was and
// must not tell the watch to let go of the records, so the next capture gets them again.
class CaptureFailureTest : public CaptureFixture {
protected:
    CaptureFailureTest() {
        RunMissionA();
        AppSettings& s = world.ctx.appSettings;
        s.TotalSteps = 1000, s.TotalPeriod = 50;
        s.MissionA.CurSteps = 300, s.MissionA.CurPeriodM = 20;
        before = Now();
        // Written as a plain file, so that any user can read it.
        std::filesystem::create_directory(world.dir / "Data");
        MonthStepArray october{};
        october[CellIndex(31, 23, 56)] = 77;
        WriteBytes(MonthPath(2017, 10), EncodeMonth(october));
        octoberBytes = ReadBytes(MonthPath(2017, 10));
    }
    // Steps on both sides of the turn of the month.
    void StepsIntoNovember() {
        Steps(At(2017, 10, 31, 23, 55), 5);
        Steps(At(2017, 11, 1, 0, 0), 10);
    }
    // A folder in place of a month file: the file is there but cannot be read.
    void MakeUnreadable(const char* name) {
        std::filesystem::create_directory(world.dir / "Data" / name);
    }
    // The one message the user gets: the file that could not be stored and why.
    bool ToldAbout(const std::string& file, std::u16string_view reason) const {
        const auto& told = world.host.messages;
        return told.size() == 1 && told[0].find(FromUtf8(file)) != std::u16string::npos &&
               told[0].find(reason) != std::u16string::npos &&
               told[0].find(u"Nothing was removed") != std::u16string::npos;
    }

    Counters before{};
    std::string octoberBytes;
};

TEST_F(CaptureFailureTest, MonthThatCannotBeReadKeepsEverythingAsItWas) {
    for (const char* model : {"K9D", "K8A"}) {
        SCOPED_TRACE(model);
        UseModel(model);
        world.host.messages.clear();
        world.scsi.sent.clear();
        StepsIntoNovember();
        MakeUnreadable("Pedo201711.BIN");

        EXPECT_EQ(CaptureByCommand(world.ctx, handle), (CaptureResult{0, 0}));

        EXPECT_EQ(Now(), before);
        EXPECT_EQ(ReadBytes(MonthPath(2017, 10)), octoberBytes);
        EXPECT_EQ(Sent(WatchCommand::EndDataRead), 0);
        EXPECT_TRUE(ToldAbout("Pedo201711.BIN", u"not a regular file"));
        EXPECT_FALSE(std::filesystem::exists(world.ctx.settingsFile.Path()));

        // Once the month can be stored, the same records arrive.
        std::filesystem::remove(MonthPath(2017, 11));
        EXPECT_EQ(CaptureByCommand(world.ctx, handle).Steps, 15);
        EXPECT_EQ(StoredSum(2017, 10, MonthKind::Pedo), 77 + 5);
        EXPECT_EQ(StoredSum(2017, 11, MonthKind::Pedo), 10);
        EXPECT_EQ(Setting(keys::TotalSteps), 1015);
        EXPECT_EQ(watch.Data().StoredSteps(), 0u);

        // Back to the start for the next model.
        std::filesystem::remove(world.ctx.settingsFile.Path());
        std::filesystem::remove(MonthPath(2017, 11));
        WriteBytes(MonthPath(2017, 10), octoberBytes);
        RestoreCounters(world.ctx.appSettings, {1000, 50, 300, 20, 0, 0});
    }
}

TEST_F(CaptureFailureTest, ReadOnlyDataFolderKeepsEverythingAsItWas) {
    UseModel("K9D");
    StepsIntoNovember();

    bool keptAll = RunWithFolderReadOnly(world.dir / "Data", [&] {
        CaptureResult got = CaptureBlocks(world.ctx, handle);
        return got == CaptureResult{0, 0} && Now() == before &&
               Sent(WatchCommand::EndDataRead) == 0 && ToldAbout("Data", u"Permission denied") &&
               watch.Data().StoredSteps() == 15;
    });

    EXPECT_TRUE(keptAll) << "taken back, not confirmed to the watch, the user told why";
    EXPECT_EQ(ReadBytes(MonthPath(2017, 10)), octoberBytes);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(world.dir / "Data"))
        files.push_back(entry.path().filename());
    EXPECT_EQ(files, std::vector<std::filesystem::path>{"Pedo201710.BIN"});
    EXPECT_FALSE(std::filesystem::exists(world.ctx.settingsFile.Path()));
}

TEST_F(CaptureFailureTest, DayTotalsAndMinuteBlocksAreStoredEachOnTheirOwn) {
    // RT7: day totals into the Pedo file, minute counts into the Step file.
    struct Case {
        const char* unreadable;
        int totalSteps;
        CaptureResult result;
        int endReads;
        int pedoMidnight, stepMinute;
    } cases[] = {
        // The day totals count the steps, the minute counts bring the minutes.
        {"Step201710.BIN", 1000 + 3, {3, 0}, 0, 3, 0},
        {"Pedo201710.BIN", 1000, {0, 2}, 1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unreadable);
        std::filesystem::remove_all(world.dir / "Data");
        std::filesystem::remove(world.ctx.settingsFile.Path());
        std::filesystem::create_directories(world.dir / "Data" / c.unreadable);
        RestoreCounters(world.ctx.appSettings, {1000, 50, 300, 20, 0, 0});
        world.host.messages.clear();
        world.scsi.sent.clear();
        watch.Data().Clear();
        Steps(At(2017, 10, 31, 8, 1), 3); // also the day's total

        EXPECT_EQ(CaptureByCommand(world.ctx, handle), c.result);

        EXPECT_EQ(world.ctx.appSettings.TotalSteps, c.totalSteps);
        EXPECT_EQ(Setting(keys::TotalSteps), c.totalSteps);
        EXPECT_TRUE(ToldAbout(c.unreadable, u"not a regular file"));
        EXPECT_EQ(Sent(WatchCommand::EndDataRead), c.endReads);
        EXPECT_EQ(Cells(2017, 10, MonthKind::Pedo, 31, 0, 0, 1)[0], c.pedoMidnight);
        EXPECT_EQ(Cells(2017, 10, MonthKind::Step, 31, 8, 1, 1)[0], c.stepMinute);
    }
}

// The first month put in place fails, after the journal already holds the change.
class FirstMonthRenameFails : public DurableSeam {
public:
    FirstMonthRenameFails() { SetDurableSeam(this); }
    ~FirstMonthRenameFails() override { SetDurableSeam(nullptr); }
    int Before(DurableStep step, const std::filesystem::path&,
               const std::filesystem::path& target) override {
        if (step != DurableStep::Rename || failed ||
            !target.filename().string().starts_with("Pedo"))
            return 0;
        failed = true;
        return EIO;
    }
    bool failed = false;
};

TEST_F(CaptureFailureTest, WatchKeepsItsRecordsUntilAnInterruptedChangeIsInPlace) {
    UseModel("K9D");
    StepsIntoNovember();
    {
        FirstMonthRenameFails seam;
        CaptureByCommand(world.ctx, handle);
        ASSERT_TRUE(seam.failed);
    }
    EXPECT_EQ(Sent(WatchCommand::EndDataRead), 0) << "the months are not in place yet";
    EXPECT_EQ(watch.Data().StoredSteps(), 15u);

    // The next capture finishes the change first; the same records then bring nothing more.
    EXPECT_EQ(CaptureByCommand(world.ctx, handle).Steps, 0);
    EXPECT_EQ(StoredSum(2017, 10, MonthKind::Pedo), 77 + 5);
    EXPECT_EQ(StoredSum(2017, 11, MonthKind::Pedo), 10);
    EXPECT_EQ(Setting(keys::TotalSteps), 1015);
    EXPECT_EQ(Sent(WatchCommand::EndDataRead), 1);
    EXPECT_EQ(watch.Data().StoredSteps(), 0u);
}

} // namespace
