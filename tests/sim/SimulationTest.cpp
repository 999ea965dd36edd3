/*
 * Loads scenario files with Simulation::Load against a SimClock and checks what they set up. This
 * covers drives that plug and unplug as the ticks pass, disk watches whose folders get files, and
 * command watches with a set clock, steps and faults. Start writes the scenario into a temporary
 * folder and loads it. After sets the ticks relative to kStart, and Advance then applies whatever
 * events are due.
 */
#include "sim/Simulation.h"
#include "sim/SimClock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

class SimulationTest : public ::testing::Test {
protected:
    std::unique_ptr<Simulation> Start(const std::string& scenario) {
        WriteBytes(dir / "scenario.txt", scenario);
        std::string error;
        std::unique_ptr<Simulation> sim = Simulation::Load(dir / "scenario.txt", clock, error);
        EXPECT_TRUE(sim) << error;
        return sim;
    }
    // This sets an absolute point, not a step: After(6000) following After(1000) lands at kStart +
    // 6000.
    void After(std::uint32_t milliseconds) { clock.ticks = kStart + milliseconds; }

    // One command with a fresh handle, as the program sends to a path target.
    static int Send(Simulation& sim, const std::string& device, std::uint8_t opcode,
                    std::uint8_t sub, std::vector<std::uint8_t>& buffer) {
        int handle = sim.scsi.Open(device);
        if (handle < 0)
            return -1;
        CommandBlock block{};
        block[0] = opcode;
        block[1] = sub;
        // Only the inquiry gets an allocation length (36). An empty buffer is sent with no data
        // phase.
        if (opcode == 0x12)
            block[4] = 36;
        int result = sim.scsi.Send(handle, block,
                                   buffer.empty() ? DataDirection::None : DataDirection::FromDevice,
                                   buffer, 3);
        sim.scsi.Close(handle);
        return result;
    }

    static constexpr std::uint32_t kStart = 50000;
    TempFolder dir;
    SimClock clock;

    void SetUp() override { clock.ticks = kStart; }
};

// Walker is a disk on letter E with its own folder, and rt7 answers commands and identifies itself
// as RT7B. Event times are milliseconds after the load.
constexpr const char* kTimeline = R"(
disk walker
letter E
folder walker
command rt7
model RT7
suffix B
plug walker at 0
plug rt7 at 1000
unplug walker at 5000
plug walker at 7000
)";

TEST_F(SimulationTest, TimelinePlugsAndUnplugsDrivesAsTheTicksPass) {
    auto sim = Start(kTimeline);
    ASSERT_TRUE(sim);
    // Load itself applies the events at 0 ms, so the drive and its single arrival change exist
    // before any Advance call.
    EXPECT_EQ(sim->drives.LogicalDrives(), LetterBit('E')) << "events at 0 ms apply at once";
    auto changes = sim->drives.TakeChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Arrived, LetterBit('E'));
    EXPECT_EQ(sim->drives.RootOf('E'), dir / "walker");
    EXPECT_EQ(sim->drives.DiskDevicePaths(), std::vector<std::string>{"/dev/sim/walker"});

    // Advance returns how many events came due: none at 999 ms, and the plug of rt7 at 1000.
    After(999);
    EXPECT_EQ(sim->Advance(), 0);
    After(1000);
    EXPECT_EQ(sim->Advance(), 1);
    EXPECT_TRUE(sim->drives.HasNoRootFolder("/dev/sim/rt7"));
    EXPECT_EQ(sim->drives.TakeChanges().size(), 1u);
    std::vector<std::uint8_t> inquiry(36, 0);
    ASSERT_EQ(Send(*sim, "/dev/sim/rt7", 0x12, 0, inquiry), 0);
    EXPECT_EQ(std::string(inquiry.begin() + 8, inquiry.begin() + 18), "Watch RT7B");

    // This handle is taken before the unplug at 5000 ms; once the unplug is applied, commands on
    // it return ENODEV.
    int held = sim->scsi.Open("/dev/sim/walker");
    After(6000);
    EXPECT_EQ(sim->Advance(), 1);
    EXPECT_EQ(sim->drives.LogicalDrives(), 0u);
    changes = sim->drives.TakeChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Removed, LetterBit('E'));
    CommandBlock block{};
    block[0] = 0x12;
    std::vector<std::uint8_t> buffer(36, 0);
    EXPECT_EQ(sim->scsi.Send(held, block, DataDirection::FromDevice, buffer, 3), ENODEV)
        << "a handle opened before the watch was pulled out";
    EXPECT_FALSE(sim->IsPlugged("walker"));
    // The replug at 7000 ms is still waiting at 6000 ms and is the last event.
    EXPECT_TRUE(sim->HasPendingEvents());

    After(7000);
    EXPECT_EQ(sim->Advance(), 1);
    EXPECT_EQ(sim->drives.LogicalDrives(), LetterBit('E'));
    EXPECT_FALSE(sim->HasPendingEvents());
}

TEST_F(SimulationTest, DiskWatchGetsItsDayFilesAndCopies) {
    std::filesystem::create_directory(dir / "days");
    WriteBytes(dir / "days" / "20171028.txt", "7:00~7:09 300\r\n");
    std::filesystem::create_directory(dir / "walker");
    WriteBytes(dir / "walker" / "20171027.txt", "stale");
    // copy brings in the file from days, line writes one line ended by CR LF, file makes an empty
    // file, and pdo makes a 3072-byte file holding values for the minutes from 23:58.
    auto sim = Start("disk walker\nletter E\nfolder walker\ncopy days\n"
                     "line 20171030.txt 8:00~8:29 1200\nfile USBWATCH.DAT\n"
                     "pdo 20171029.PDO 23:58 1 2\n");
    ASSERT_TRUE(sim);
    std::filesystem::path root = dir / "walker";
    EXPECT_EQ(ReadBytes(root / "20171028.txt"), "7:00~7:09 300\r\n");
    EXPECT_EQ(ReadBytes(root / "20171030.txt"), "8:00~8:29 1200\r\n");
    EXPECT_EQ(ReadBytes(root / "USBWATCH.DAT"), "");
    std::string pdo = ReadBytes(root / "20171029.PDO");
    ASSERT_EQ(pdo.size(), 3072u);
    // The offset selects 512-byte block 5, 120-byte slot 3, and the second byte of minute 58's
    // pair; the pair for minute 59 holds the second value.
    EXPECT_EQ(pdo[5 * 512 + 3 * 120 + 58 * 2 + 1], 1);
    EXPECT_EQ(pdo[5 * 512 + 3 * 120 + 59 * 2 + 1], 2);
    EXPECT_EQ(ReadBytes(root / "20171027.txt"), "stale") << "files already there stay";
}

TEST_F(SimulationTest, CommandWatchStartsWithItsClockStepsAndFaults) {
    clock.now = {2017, 10, 31, 2, 12, 0, 0, 0}; // Tuesday 12:00
    // From 12:00:00, clock-offset 125 reads 12:02:05, last-set 86400 s ago reads the previous day
    // at 12:00, and fine-tune -10 is the byte 0xF6. The steps line yields block 8, which starts
    // with yesterday's date, 08:00 and 250, the sum of 120 and 130. fault check clear makes the
    // clear command return -2.
    auto sim = Start("command rt7\nmodel RT7\nclock-offset 125\nlast-set ago 86400\n"
                     "fine-tune -10\nsteps today-1 08:00 120 130\nfault check clear\n");
    ASSERT_TRUE(sim);
    std::vector<std::uint8_t> reply(256, 0);
    ASSERT_EQ(Send(*sim, "/dev/sim/rt7", 0xFE, 0x00, reply), 0);
    EXPECT_EQ(std::vector<std::uint8_t>(reply.begin() + 16, reply.begin() + 22),
              (std::vector<std::uint8_t>{17, 10, 31, 12, 2, 5}));
    EXPECT_EQ(std::vector<std::uint8_t>(reply.begin() + 24, reply.begin() + 30),
              (std::vector<std::uint8_t>{17, 10, 30, 12, 0, 0}));
    EXPECT_EQ(reply[31], 0xF6);

    std::vector<std::uint8_t> block(512, 0);
    int handle = sim->scsi.Open("/dev/sim/rt7");
    CommandBlock read{0xFE, 0x02, 0, 0, 8};
    ASSERT_EQ(sim->scsi.Send(handle, read, DataDirection::FromDevice, block, 3), 0);
    EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.begin() + 6),
              (std::vector<std::uint8_t>{17, 10, 30, 8, 0, 250}));
    std::vector<std::uint8_t> none;
    EXPECT_EQ(Send(*sim, "/dev/sim/rt7", 0xFE, 0x06, none), -2);
}

TEST_F(SimulationTest, SignedDiskWatchHasItsCommandsFlagOff) {
    auto sim = Start("disk k8\nletter F\nmodel K8B\n");
    ASSERT_TRUE(sim);
    std::vector<std::uint8_t> inquiry(44, 0);
    ASSERT_EQ(Send(*sim, sim->drives.DeviceOf('F'), 0x12, 0, inquiry), 0);
    EXPECT_EQ(std::string(inquiry.begin() + 8, inquiry.begin() + 17), "Watch K8B");
    // The commands flag, 14 bytes after the signature at byte 8, is zero for a disk watch even
    // when it is signed.
    EXPECT_EQ(inquiry[8 + 14], 0);
}

// A disk with no folder line gets a scratch folder, which is removed along with the Simulation
// object.
TEST_F(SimulationTest, ScratchDiskIsRemovedWithTheSimulation) {
    auto sim = Start("disk walker\nletter E\nline 20171030.txt 8:00~8:29 1200\n");
    ASSERT_TRUE(sim);
    std::filesystem::path root = sim->FolderOf("walker");
    ASSERT_FALSE(root.empty());
    EXPECT_TRUE(std::filesystem::exists(root / "20171030.txt"));
    sim.reset();
    EXPECT_FALSE(std::filesystem::exists(root));
}

// Each bad scenario makes Load return null and put a message in error: a copy source that cannot
// be read, a folder path already taken by a file, and a rejected steps line, reported by its line
// number.
TEST_F(SimulationTest, SetUpFailuresAreReportedNotThrown) {
    std::string error;
    WriteBytes(dir / "a.txt", "disk a\nletter E\nfolder disk\ncopy nowhere\n");
    EXPECT_FALSE(Simulation::Load(dir / "a.txt", clock, error));
    EXPECT_NE(error.find("cannot read the folder " + (dir / "nowhere").string()), std::string::npos)
        << error;

    WriteBytes(dir / "b.txt", "disk a\nletter E\nfolder blocked\n");
    WriteBytes(dir / "blocked", "a file where the folder should be");
    EXPECT_FALSE(Simulation::Load(dir / "b.txt", clock, error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;

    WriteBytes(dir / "c.txt", "command a\nmodel RT7\n\nsteps today-7000 08:00 5\n");
    EXPECT_FALSE(Simulation::Load(dir / "c.txt", clock, error));
    EXPECT_NE(error.find("line 4:"), std::string::npos) << error;
}

} // namespace
