// A collection's steps are stored exactly once, whatever stops it: removals that fail, a change
// cut short, leftovers of a crash, a damaged journal, another program at work in the folder.
#include "DiskWatchFixture.h"
#include "data/Journal.h"
#include "data/StoreCommit.h"
#include "data/StoreSession.h"
#include "platform/DurableSeam.h"
#include "platform/FolderLock.h"
#include "support/DurableFaults.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// True when part occurs anywhere in text, so checks can match a piece of a message without its
// whole wording.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Removals of files under a folder fail, as on a disk that went away.
class RemovalsFail : public DurableSeam {
public:
    // Installs itself as the process-wide seam when built and removes it when destroyed, so the
    // failures last exactly as long as the object's scope.
    explicit RemovalsFail(fs::path folder) : folder_(std::move(folder)) { SetDurableSeam(this); }
    ~RemovalsFail() override { SetDurableSeam(nullptr); }
    // Returning EIO makes the step fail with that error and 0 lets it go on; only Delete steps of
    // files directly in the folder fail, because parent_path must equal it, so deletions in the
    // working folders still succeed.
    int Before(DurableStep step, const fs::path& first, const fs::path&) override {
        return step == DurableStep::Delete && first.parent_path() == folder_ ? EIO : 0;
    }

private:
    fs::path folder_;
};

class CrashSafeCollectionTest : public ::testing::Test, public DiskWatch {
protected:
    // The tests read its presence after a collection as a sign that something was left for a later
    // run to finish.
    bool JournalThere() const { return fs::exists(world.dir / "Walkabout2.JNL"); }
    // A new start of the program on the same folders, the watch plugged in again.
    std::unique_ptr<RestartedWorld> Restart() {
        // Built on the same folder path, so the settings, month files and journal left by this
        // world are what the restart finds; the watch comes back as removable drive E with mission
        // A running.
        auto next = std::make_unique<RestartedWorld>(world.dir.Path());
        next->drives.Plug('E', {watch, "", DriveType::Removable});
        next->ctx.appSettings.MissionA.Status = 1;
        return next;
    }
};

// The first collection stores the steps even though the day file cannot be removed; the second
// removes the file without counting it again and clears the journal.
TEST_F(CrashSafeCollectionTest, DayFilesThatCannotBeRemovedAreNeverCountedAgain) {
    Put("20171031.txt", "08:00~08:00 5\n");
    {
        // While this lives, removing the day file fails with EIO, yet the import still returns 1
        // because the steps were stored.
        RemovalsFail fail(watch);
        EXPECT_EQ(Import(), 1);
    }
    EXPECT_TRUE(OnWatch("20171031.txt"));
    EXPECT_EQ(Stored(keys::TotalSteps), 5) << "the steps are stored all the same";
    EXPECT_TRUE(Contains(Told(), "could not be removed from the watch: 20171031.txt (Input/output"))
        << Told();
    EXPECT_TRUE(JournalThere()) << "the journal remembers it";

    // Cleared so the next check sees only the second collection's message.
    world.host.messages.clear();
    // Returns 0 because the journal already lists the file: it is now only removed, and its 5
    // steps stay 5 rather than becoming 10.
    EXPECT_EQ(Import(), 0);

    EXPECT_FALSE(OnWatch("20171031.txt"));
    EXPECT_EQ(Stored(keys::TotalSteps), 5);
    EXPECT_EQ(Pedo(2017, 10)[CellIndex(31, 8, 0)], 5);
    EXPECT_TRUE(Contains(Told(), "without being counted again: 20171031.txt")) << Told();
    EXPECT_FALSE(JournalThere());
}

// One case: the day file's contents before and after the watch wrote more, and the steps the
// second collection must add.
struct Addition {
    const char* Name;
    const char* File;
    std::string Before, After;
    int Added;
};

class ListedFileAddedToTest : public testing::TestWithParam<Addition>, public DiskWatch {};

// The watch went on writing the day's file after its steps were stored: only what it added
// is new.
TEST_P(ListedFileAddedToTest, CountsOnlyWhatTheWatchAdded) {
    const Addition& a = GetParam();
    Put(a.File, a.Before);
    {
        RemovalsFail fail(watch);
        ASSERT_EQ(Import(), 1);
    }
    const long long first = Sum(Pedo(2017, 10));
    Put(a.File, a.After);
    // Moves the write time an hour on, so the file no longer matches the one stored first, as if
    // the watch had written to it again.
    fs::last_write_time(watch / a.File,
                        fs::last_write_time(watch / a.File) + std::chrono::hours(1));

    EXPECT_EQ(Import(), 1);

    EXPECT_FALSE(OnWatch(a.File));
    EXPECT_EQ(Sum(Pedo(2017, 10)), first + a.Added);
    EXPECT_EQ(Stored(keys::TotalSteps), first + a.Added);
    EXPECT_FALSE(fs::exists(world.dir / "Walkabout2.JNL"));
}

// In the binary case the first minute grows from 7 to 10 and a new count of 4 appears at offset 2,
// so 3 + 4 are new; in the text case only the added 8-step line is.
INSTANTIATE_TEST_SUITE_P(
    DayFiles, ListedFileAddedToTest,
    testing::Values(Addition{"TextLineAdded", "20171031.txt", "08:00~08:00 5\n",
                             "08:00~08:00 5\n09:00~09:01 8\n", 8},
                    Addition{"BinaryMinutesAdded", "20171031.PDO", BinaryDayFile({{0, 7}}),
                             BinaryDayFile({{0, 10}, {2, 4}}), 3 + 4}),
    [](const testing::TestParamInfo<Addition>& info) { return std::string(info.param.Name); });

TEST_F(CrashSafeCollectionTest, AChangeCutShortIsFinishedAtTheNextStart) {
    Put("20171031.txt", "08:00~08:00 5\n");
    Put("20171101.txt", "08:00~08:00 6\n");
    int renameStep = 0;
    {
        // Counts every durable step of a run and records the number of the first rename of a file
        // whose name starts with .Pedo, the prefix of a temporary month file.
        struct FindRename : DurableSeam {
            int steps = 0, firstMonthRename = 0;
            int Before(DurableStep step, const fs::path& first, const fs::path&) override {
                ++steps;
                if (step == DurableStep::Rename && first.filename().string().starts_with(".Pedo") &&
                    firstMonthRename == 0)
                    firstMonthRename = steps;
                return 0;
            }
        };
        // A separate watch with the same two day files, so counting steps here leaves this test's
        // folders untouched.
        DiskWatch dry;
        dry.Put("20171031.txt", "08:00~08:00 5\n");
        dry.Put("20171101.txt", "08:00~08:00 6\n");
        FindRename find;
        SetDurableSeam(&find);
        dry.Import();
        SetDurableSeam(nullptr);
        renameStep = find.firstMonthRename + 1; // the second month's rename
    }
    // If no month rename was seen, firstMonthRename stays 0 and renameStep is 1, which this stops.
    ASSERT_GT(renameStep, 1);
    {
        // Fails only the step with that number, once, with EIO, so the second month cannot take
        // its place and the change is left cut short.
        DurableFaults fail(DurableFaults::Mode::FailOnce, renameStep, EIO);
        // Both files were read, so 2 is returned even though the change could not be completed.
        EXPECT_EQ(Import(), 2);
    }
    EXPECT_TRUE(Contains(Told(), "could not be completed")) << Told();
    EXPECT_TRUE(OnWatch("20171031.txt")) << "nothing is removed before the change is whole";
    EXPECT_TRUE(JournalThere());

    auto next = Restart();
    // Opening the folder at start finishes the change the journal describes: both months and the
    // total of 5 + 6 = 11 are in place, and nothing is said.
    OpenWorkFolderAtStart(next->ctx);

    EXPECT_EQ(next->ctx.appSettings.TotalSteps, 11);
    EXPECT_EQ(Sum(Pedo(2017, 10)) + Sum(Pedo(2017, 11)), 11);
    EXPECT_TRUE(next->host.messages.empty());
    // The watch's files are then removed without being counted again, so the total stays 11 and
    // the journal is gone.
    EXPECT_EQ(ImportDayFiles(next->ctx, 'E'), 0);
    EXPECT_FALSE(OnWatch("20171031.txt"));
    EXPECT_FALSE(OnWatch("20171101.txt"));
    EXPECT_EQ(next->ctx.settingsFile.ReadInt(keys::TotalSteps, -1), 11);
    EXPECT_FALSE(JournalThere());
}

TEST_F(CrashSafeCollectionTest, LeftoversOfOurOwnAreRemovedAtStartAndNothingElse) {
    fs::create_directories(world.dir / "Data");
    fs::create_directories(world.dir / "Report");
    // Ours are a dot, one of the program's file names, a dot and six letters or digits; the others
    // have an unknown name, no leading dot, or an eight-character ending.
    const fs::path ours[] = {world.dir / ".Walkabout2.INI.a1b2C3",
                             world.dir / ".Walkabout2.JNL.zzzzzz",
                             world.dir / "Data" / ".Pedo201710.BIN.x1y2z3",
                             world.dir / "Report" / ".DATA_20171031.csv.QwErTy"};
    const fs::path others[] = {world.dir / ".notes.txt.a1b2c3",
                               world.dir / "Data" / "Pedo201710.BIN",
                               world.dir / ".Walkabout2.INI.toolong1"};
    for (const fs::path& p : ours)
        WriteBytes(p, "half");
    for (const fs::path& p : others)
        WriteBytes(p, "keep");

    OpenWorkFolderAtStart(ctx);

    for (const fs::path& p : ours)
        EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path& p : others)
        EXPECT_TRUE(fs::exists(p)) << p;
}

TEST_F(CrashSafeCollectionTest, ADamagedJournalStopsEveryCollectionAndSaysWhere) {
    Put("20171031.txt", "08:00~08:00 5\n");
    // A journal whose stage cannot be understood: the collection must stop before touching the
    // watch or creating the Data folder.
    WriteBytes(world.dir / "Walkabout2.JNL", "walkabout journal 1\nstage x\n");

    EXPECT_EQ(Import(), 0);

    EXPECT_TRUE(OnWatch("20171031.txt"));
    EXPECT_FALSE(fs::exists(world.dir / "Data"));
    EXPECT_TRUE(Contains(Told(), "Walkabout2.JNL: not what was written: damaged")) << Told();
    EXPECT_TRUE(fs::exists(world.dir / "Walkabout2.JNL")) << "kept for whoever looks into it";
}

// Holds the working folder from another process until the returned pipe is closed.
struct OtherProgram {
    // Two pipes: the child writes on ready once the lock is taken, then waits on release until the
    // parent closes its end, which makes that read return end of file.
    explicit OtherProgram(const fs::path& folder) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            throw std::runtime_error("pipe");
        child = ::fork();
        if (child == 0) {
            ::close(release[1]); // or the read below would wait for itself
            ::close(ready[0]);
            FolderLock lock;
            lock.Take(folder, false);
            char c = 1;
            (void)!::write(ready[1], &c, 1);
            (void)!::read(release[0], &c, 1);
            ::_exit(0);
        }
        ::close(release[0]);
        ::close(ready[1]);
        // The parent closed its write end of ready, so if the child ends without writing, this
        // read returns instead of blocking; otherwise it returns once the lock is held.
        char c;
        (void)!::read(ready[0], &c, 1);
        ::close(ready[0]);
        // Kept open, because the child keeps the lock until this descriptor is closed.
        releaseFd = release[1];
    }
    // Closes the release end only once, letting the child's read return so it exits and drops the
    // lock; waitpid then reaps it.
    void Finish() {
        if (releaseFd >= 0)
            ::close(releaseFd);
        releaseFd = -1;
        ::waitpid(child, nullptr, 0);
    }
    ~OtherProgram() { Finish(); }
    pid_t child = -1;
    int releaseFd = -1;
};

TEST_F(CrashSafeCollectionTest, TheWindowLeavesAFolderAnotherProgramIsStoringIn) {
    Put("20171031.txt", "08:00~08:00 5\n");
    // The lock is held before the constructor returns, so the import below meets a folder already
    // in use.
    OtherProgram other(world.dir.Path());

    // Without waiting, the collection gives up, leaving the day file on the watch and saying why.
    EXPECT_EQ(Import(), 0);

    EXPECT_TRUE(OnWatch("20171031.txt"));
    EXPECT_TRUE(Contains(Told(), "Another Walkabout is storing steps in")) << Told();
    other.Finish();
    world.host.messages.clear();
    EXPECT_EQ(Import(), 1);
}

TEST_F(CrashSafeCollectionTest, TheCommandLineWaitsForAnotherProgramToFinish) {
    Put("20171031.txt", "08:00~08:00 5\n");
    // Makes the collection wait for the folder instead of giving up.
    ctx.waitForStore = true;
    OtherProgram other(world.dir.Path());
    bool released = false;
    // The first status line says it waits; the other program then finishes.
    std::thread finisher([&] {
        // After 200 ms the other program lets go; Import blocks until then and so returns 1.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        released = true;
        other.Finish();
    });

    EXPECT_EQ(Import(), 1);

    finisher.join();
    // join orders the write of released before this read.
    EXPECT_TRUE(released);
    ASSERT_FALSE(world.host.statuses.empty());
    EXPECT_TRUE(Contains(ToUtf8(world.host.statuses.front()), "waiting until it has finished"));
    EXPECT_EQ(Stored(keys::TotalSteps), 5);
}

} // namespace
