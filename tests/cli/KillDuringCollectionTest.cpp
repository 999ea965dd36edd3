// walkabout-cli killed with SIGKILL at random moments while it collects a backlog of a thousand
// day files; the next run finishes the work, and every step is stored exactly once.

#include "CliRun.h"
#include "app/SettingKeys.h"
#include "app/SettingsFile.h"
#include "data/MonthStore.h"
#include "platform/DurableFile.h"
#include "support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <spawn.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

// kDayFiles sets the size of the backlog, and kKills how many interrupted runs are tried.
constexpr int kDayFiles = 1000;
constexpr int kKills = 30;

// A thousand days from 1 January 2013, one text day file each, with steps known from how they
// are made.
struct Backlog {
    TempFolder dir;
    // work and watch are initialised from dir, which works only because dir is declared first and
    // members are initialised in declaration order.
    fs::path work = dir / "work";
    fs::path watch = dir / "watch";
    // The sum of every step written, which the stored months and TotalSteps must both reach after
    // any kill.
    long long total = 0;

    Backlog() {
        fs::create_directories(work);
        fs::create_directories(watch);
        // The days run from 2013-01-01 to 2015-09-27, so no leap year is reached and the year%4
        // rule below never adds a day.
        const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int year = 2013, month = 1, day = 1;
        for (int i = 0; i < kDayFiles; ++i) {
            char name[40];
            std::snprintf(name, sizeof name, "%04d%02d%02d.txt", year, month, day);
            // a cycles through 200..296 and b through 31..43, so files differ; for example, i=0
            // writes 200 and 31, adding 231 to total.
            const int a = 200 + i % 97, b = 31 + i % 13;
            WriteBytes(watch / name, "07:10~07:29 " + std::to_string(a) + "\r\n19:00~19:00 " +
                                         std::to_string(b) + "\r\n");
            total += a + b;
            if (++day > monthDays[month - 1] + (month == 2 && year % 4 == 0)) {
                day = 1;
                if (++month > 12) {
                    month = 1;
                    ++year;
                }
            }
        }
    }

    std::vector<std::string> Arguments() const {
        return {WALKABOUT_CLI, "--workdir",           work.string(),
                "--drive",     "E=" + watch.string(), "collect"};
    }
    // Starts the program without waiting, with LANG as its only environment variable and standard
    // error sent to /dev/null, and returns the pid so the caller can kill or wait on it.
    pid_t Start() const {
        std::vector<std::string> args = Arguments();
        std::vector<char*> argv;
        // data() gives the non-const char* that argv needs; args stays alive until posix_spawn
        // returns.
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        char lang[] = "LANG=C.UTF-8";
        char* envp[] = {lang, nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }
    // Runs to completion; a run ended by a signal yields -1, which no expectation accepts.
    int Collect() const {
        int status = 0;
        ::waitpid(Start(), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Sums every cell of every Pedo month file in the month folder, skipping temporary names so a
    // half-written file is not counted.
    long long MonthSteps() const {
        long long sum = 0;
        WorkFolder folder(work);
        std::error_code ec;
        for (fs::directory_iterator it(MonthFolder(folder), ec), end; !ec && it != end;
             it.increment(ec)) {
            const fs::directory_entry& entry = *it;
            const std::string name = entry.path().filename().string();
            if (!name.starts_with("Pedo") || durable::IsTemporaryName(name))
                continue;
            MonthStepArray cells;
            // Year and month are read from the name: Pedo201710.BIN gives 2017 and 10.
            LoadMonth(folder, std::stoi(name.substr(4, 4)), std::stoi(name.substr(8, 2)),
                      MonthKind::Pedo, cells);
            for (std::uint16_t v : cells)
                sum += v;
        }
        return sum;
    }
    int TotalSteps() const {
        return SettingsFile(work / "Walkabout2.INI").ReadInt(keys::TotalSteps, 0);
    }
    // A temporary file left in the working folder or its Data folder means a write was not
    // finished or not cleaned up.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> found;
        for (const fs::path& folder : {work, work / "Data"}) {
            std::error_code ec;
            for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
                if (durable::IsTemporaryName(it->path().filename().string()))
                    found.push_back(it->path().string());
        }
        return found;
    }
    int DayFilesOnTheWatch() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(watch))
            n += entry.path().extension() == ".txt";
        return n;
    }
};

TEST(KillDuringCollectionTest, EveryStepIsStoredOnceAfterAKillAtAnyMoment) {
    using Clock = std::chrono::steady_clock;
    // The undisturbed run's length bounds the random delays, so kills land anywhere from the start
    // to about the end of a collection.
    std::chrono::microseconds whole{};
    {
        Backlog undisturbed;
        const auto start = Clock::now();
        ASSERT_EQ(undisturbed.Collect(), 0);
        whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        ASSERT_EQ(undisturbed.MonthSteps(), undisturbed.total);
        ASSERT_EQ(undisturbed.TotalSteps(), undisturbed.total);
    }

    // The fixed seed makes the kill moments the same from run to run.
    std::mt19937 random(20261213);
    int killedMidway = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        Backlog b;
        const auto delay = std::chrono::microseconds(
            std::uniform_int_distribution<long long>(0, whole.count())(random));
        SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " us of " +
                     std::to_string(whole.count()));
        const pid_t pid = b.Start();
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Counts kills that left steps still missing; the EXPECT_GT at the end requires at least
        // one such kill.
        killedMidway += WIFSIGNALED(status) && b.MonthSteps() < b.total;

        // Killed after its last day file was removed and before the marker file was written,
        // the disk holds nothing that makes it a watch: none is found, none is needed.
        const bool aWatch = b.DayFilesOnTheWatch() > 0 || fs::exists(b.watch / "USBWATCH.DAT");
        // A rerun that finds no watch exits 1, the case described above.
        EXPECT_EQ(b.Collect(), aWatch ? 0 : 1);

        EXPECT_EQ(b.MonthSteps(), b.total);
        EXPECT_EQ(b.TotalSteps(), b.total);
        EXPECT_EQ(b.DayFilesOnTheWatch(), 0);
        EXPECT_EQ(b.Leftovers(), std::vector<std::string>{});
        if (aWatch) {
            // When a watch was found, the rerun must leave no journal behind.
            EXPECT_FALSE(fs::exists(b.work / "Walkabout2.JNL"));
        }
    }
    std::printf("%d kills, %d of them in the middle of storing; a collection takes %lld us\n",
                kKills, killedMidway, static_cast<long long>(whole.count()));
    EXPECT_GT(killedMidway, 0);
}

} // namespace
