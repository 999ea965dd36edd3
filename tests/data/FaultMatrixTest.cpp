// Every step of a collection, made to go wrong in every way a disk or a machine can: the
// process ends there, the power fails there (losing what no flush covered), the disk fills up,
// turns read-only, refuses or fails there, or a second program starts there. After the program
// starts again and the watch is plugged in again, each step of the fixture is stored exactly once.

#include "app/SettingKeys.h"
#include "data/CollectionWorkflow.h"
#include "data/DayFileFormat.h"
#include "data/MonthStore.h"
#include "data/StoreCommit.h"
#include "data/StoreSession.h"
#include "platform/DurableFile.h"
#include "support/DurableFaults.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Mode = DurableFaults::Mode;

// Where flushes cost nothing, so that every step can be tried in a few seconds.
fs::path FastFolder() {
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// Forty day files from 25 October to 3 December 2017, every fourth one binary; every line and
// minute counts, and no minute comes near the 16-bit limit. What each holds is known from how
// it is made.
struct Fixture {
    TempFolder dir{FastFolder()};
    fs::path work = dir / "work";
    fs::path watch = dir / "watch";
    std::map<std::string, long long> stepsOf;
    long long total = 0;

    Fixture() {
        fs::create_directories(work);
        fs::create_directories(watch);
        const int days[] = {31, 30, 31};
        int month = 10, day = 25;
        for (int i = 0; i < 40; ++i) {
            char date[32];
            std::snprintf(date, sizeof date, "2017%02d%02d", month, day);
            long long steps = 0;
            if (i % 4 == 3) {
                std::string bytes(kBinaryDayFileBytes, '\0');
                for (int minute : {7 * 60, 7 * 60 + 1, 18 * 60 + 30}) {
                    const int count = 40 + i + minute % 7;
                    const std::size_t at = BinaryCountOffset(minute / 60, minute % 60);
                    bytes[at] = static_cast<char>(count >> 8);
                    bytes[at + 1] = static_cast<char>(count & 0xFF);
                    steps += count;
                }
                Put(std::string(date) + ".PDO", bytes, steps);
            } else {
                const int a = 100 + i, b = 23 + 2 * i;
                Put(std::string(date) + ".txt",
                    "08:00~08:09 " + std::to_string(a) + "\r\n17:30~17:34 " + std::to_string(b) +
                        "\r\n",
                    a + b);
            }
            if (++day > days[month - 10]) {
                day = 1;
                ++month;
            }
        }
    }
    void Put(const std::string& name, const std::string& bytes, long long steps) {
        WriteBytes(watch / name, bytes);
        stepsOf[name] = steps;
        total += steps;
    }
};

// The program as it starts: the working folder, the watch plugged in as E:, questions
// answered Yes.
struct Program {
    explicit Program(const Fixture& f) : world(f.work) {
        world.drives.Plug('E', {f.watch, "", DriveType::Removable});
        world.ctx.watch.DriveLetter = 'E';
        OpenWorkFolderAtStart(world.ctx);
    }
    void Collect() { CollectFromWatch(world.ctx); }
    RestartedWorld world;
};

struct Damage {
    const char* Name;
    Mode Kind;
    int Error;
    bool SecondProgram;
};

// The check after a fault and a new start: what the month files hold, and what the watch still
// holds that the journal does not already count as stored, add up to the fixture.
struct Check {
    long long monthSteps = 0, unlistedSteps = 0;
    int totalSteps = 0;
    std::vector<std::string> leftovers;
};

Check Look(const Fixture& f) {
    Check c;
    WorkFolder work(f.work);
    for (int month = 10; month <= 12; ++month) {
        MonthStepArray cells;
        LoadMonth(work, 2017, month, MonthKind::Pedo, cells);
        for (std::uint16_t v : cells)
            c.monthSteps += v;
    }
    bool readable = true;
    FileError error;
    auto journal = ReadJournal(work, readable, error);
    for (const auto& entry : fs::directory_iterator(f.watch)) {
        const std::string name = entry.path().filename().string();
        const bool listed =
            journal && std::any_of(journal->Deletions.begin(), journal->Deletions.end(),
                                   [&](const auto& d) { return d.Name == name; });
        if (f.stepsOf.count(name) && !listed)
            c.unlistedSteps += f.stepsOf.at(name);
    }
    c.totalSteps = SettingsFile(work.SettingsPath()).ReadInt(keys::TotalSteps, 0);
    for (const fs::path& folder : {f.work, f.work / "Data", f.work / "Report"}) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (durable::IsTemporaryName(it->path().filename().string()))
                c.leftovers.push_back(it->path().string());
    }
    return c;
}

// How many durable steps one undisturbed collection of the fixture takes.
int StepsOfACollection() {
    Fixture f;
    Program program(f);
    DurableFaults count(Mode::Count, 0);
    program.Collect();
    return count.Steps();
}

// Runs the collection in a child process with the damage at step `at`; false when the child did
// not end the way it should.
bool CollectWithDamage(const Fixture& f, const Damage& damage, int at) {
    pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60); // a collection that waits forever fails the run instead of the suite
        Program program(f);
        DurableFaults faults(damage.SecondProgram ? Mode::Count : damage.Kind, at, damage.Error);
        pid_t second = -1;
        if (damage.SecondProgram) {
            faults.onStep = [&](int step) {
                if (step != at || (second = ::fork()) != 0)
                    return;
                // A program of its own: none of the first one's descriptors, its lock among them.
                ::close_range(3, ~0U, 0);
                SetDurableSeam(nullptr);
                Program other(f);
                other.world.ctx.waitForStore = true;
                other.Collect();
                ::_exit(0);
            };
        }
        program.Collect();
        int status = 0;
        if (second > 0 && (::waitpid(second, &status, 0) != second || !WIFEXITED(status) ||
                           WEXITSTATUS(status) != 0))
            ::_exit(2);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) &&
           (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == DurableFaults::kEndedExitCode);
}

class FaultMatrixTest : public testing::TestWithParam<Damage> {};

TEST_P(FaultMatrixTest, EveryStepIsStoredOnceWhateverHappensAtAnyStep) {
    const Damage& damage = GetParam();
    const int steps = StepsOfACollection();
    ASSERT_GT(steps, 80) << "backups, months, settings, journal, removals and flushes";
    int violations = 0, cutShort = 0;
    for (int at = 1; at <= steps; ++at) {
        SCOPED_TRACE("damage at step " + std::to_string(at) + " of " + std::to_string(steps));
        Fixture f;
        ASSERT_TRUE(CollectWithDamage(f, damage, at));

        // Started again: an interrupted change is finished before anything else.
        Check started;
        {
            Program program(f);
            started = Look(f);
        }
        EXPECT_EQ(started.monthSteps + started.unlistedSteps, f.total);
        EXPECT_EQ(started.totalSteps, started.monthSteps);
        EXPECT_TRUE(started.leftovers.empty()) << started.leftovers.front();

        // The watch plugged in again: whatever was left is collected, once.
        {
            Program program(f);
            program.Collect();
        }
        const Check done = Look(f);
        EXPECT_EQ(done.monthSteps, f.total);
        EXPECT_EQ(done.unlistedSteps, 0);
        EXPECT_EQ(done.totalSteps, f.total);
        EXPECT_TRUE(done.leftovers.empty());
        EXPECT_FALSE(fs::exists(f.work / "Walkabout2.JNL"));
        cutShort += started.unlistedSteps > 0;
        violations += started.monthSteps + started.unlistedSteps != f.total ||
                      started.totalSteps != started.monthSteps || done.monthSteps != f.total ||
                      done.totalSteps != f.total || !started.leftovers.empty() ||
                      !done.leftovers.empty();
        if (HasFatalFailure())
            return;
    }
    if (!damage.SecondProgram) {
        EXPECT_GT(cutShort, 0) << "the damage must leave some collections unfinished";
    }
    RecordProperty("steps", steps);
    RecordProperty("violations", violations);
    std::printf("%s: %d steps, %d left unfinished, %d violations\n", damage.Name, steps, cutShort,
                violations);
}

INSTANTIATE_TEST_SUITE_P(
    Collection, FaultMatrixTest,
    testing::Values(Damage{"ProcessEnds", Mode::Kill, 0, false},
                    Damage{"PowerCut", Mode::PowerCut, 0, false},
                    Damage{"DiskFull", Mode::FailFromNow, ENOSPC, false},
                    Damage{"DiskTurnsReadOnly", Mode::FailFromNow, EROFS, false},
                    Damage{"PermissionDenied", Mode::FailFromNow, EACCES, false},
                    Damage{"InputOutputError", Mode::FailFromNow, EIO, false},
                    Damage{"OneInputOutputError", Mode::FailOnce, EIO, false},
                    Damage{"SecondProgramStarts", Mode::Count, 0, true}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.Name); });

} // namespace
