/*
 * Checks the functions that turn each watch command into one simulated SCSI transfer. The fixture
 * attaches a ScriptedDevice at /dev/sdw and plugs it as removable drive E. Commands reach it
 * either through a handle that OpenHandle keeps open, or as a one-shot target named by drive
 * letter or device path. SimScsi records every block sent, while the ScriptedDevice supplies
 * result codes and answer bytes. Tests read back world.scsi.sent, openHandles, clock ticks and the
 * host's status lines to see what was sent, what stayed open, how long the code waited and what
 * the user was told.
 */
#include "watch/CommandChannel.h"
#include "support/TestWorld.h"
#include "text/Utf.h"
#include "watch/ScriptedDevice.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

const std::string kDevice = "/dev/sdw";

class CommandChannelTest : public ::testing::Test {
protected:
    // Both steps are needed: Attach makes the device answer at kDevice, and Plug gives it the
    // letter E that letter targets resolve through.
    CommandChannelTest() {
        world.scsi.Attach(kDevice, device);
        world.drives.Plug('E', {world.dir / "E", kDevice, DriveType::Removable});
    }

    // Opens E through the code under test and records the handle and device path in ctx.watch, as
    // commands issued by handle expect; the handle stays open for the rest of the test.
    int OpenHandle() {
        int handle = OpenWatchVolume(world.ctx, 'E');
        world.ctx.watch.Device = handle;
        world.ctx.watch.DevicePath = kDevice;
        return handle;
    }

    // Returns the newest status line as UTF-8, or an empty string when none was shown, so find()
    // checks fail rather than read an empty list.
    std::string LastStatus() const {
        return world.host.statuses.empty() ? std::string() : ToUtf8(world.host.statuses.back());
    }

    TestWorld world;
    ScriptedDevice device;
};

// Builds a zero-filled command block that starts with the listed bytes; Block({0xFE, 0x03}) is
// 0xFE, 0x03 and then zeros.
CommandBlock Block(std::initializer_list<std::uint8_t> leading) {
    CommandBlock block{};
    std::copy(leading.begin(), leading.end(), block.begin());
    return block;
}

// One row of the table below: a call through the public API, and the block, direction, transfer
// length and timeout it must hand to SimScsi.
struct CommandCase {
    const char* Name;
    std::function<int(Context&, int handle)> Issue;
    CommandBlock ExpectedBlock;
    DataDirection Direction;
    std::size_t Length;
    unsigned TimeoutSeconds;
};

TEST_F(CommandChannelTest, EachCommandSendsItsBlockDirectionLengthAndTimeout) {
    // This tick value shows up in ReadWatchStatus's block, low byte first at bytes 6 to 9 (0xD4
    // 0xC3 0xB2 0xA1). Bytes 2 to 5 carry the 0x11223344 argument the same way, as 0x44 0x33 0x22
    // 0x11.
    world.clock.ticks = 0xA1B2C3D4;
    std::array<std::uint8_t, kStatusBufferBytes> status{};
    std::array<std::uint8_t, kDataBlockBytes> block{};
    std::array<std::uint8_t, kSettingsRecordBytes> record{};
    std::array<std::uint8_t, kDayTotalsBytes> totals{};
    std::array<std::uint8_t, kInquiryBytes> inquiry{};
    // Vendor commands start with 0xFE and put their subcommand in byte 1; the inquiry uses the
    // standard 0x12 opcode. ReadNextBlock and ReadDayTotals get 10 seconds, all others 3.
    // ReadDataBlock puts block 124 in byte 4, with bytes 2 and 3 zero. The inquiry block asks for
    // 0x24 (36) bytes although 44 are transferred.
    const CommandCase cases[] = {
        {"ReadWatchStatus",
         [&](Context& c, int h) { return ReadWatchStatus(c, h, 0x11223344, status); },
         Block({0xFE, 0x00, 0x44, 0x33, 0x22, 0x11, 0xD4, 0xC3, 0xB2, 0xA1}),
         DataDirection::FromDevice, 256, 3},
        {"WriteWatchSettings", [&](Context& c, int h) { return WriteWatchSettings(c, h, record); },
         Block({0xFE, 0x01}), DataDirection::ToDevice, 256, 3},
        {"ReadDataBlock", [&](Context& c, int h) { return ReadDataBlock(c, h, 124, block); },
         Block({0xFE, 0x02, 0, 0, 124}), DataDirection::FromDevice, 512, 3},
        {"EndDataRead", [&](Context& c, int h) { return EndDataRead(c, h); }, Block({0xFE, 0x03}),
         DataDirection::None, 0, 3},
        {"ReadNextBlock", [&](Context& c, int h) { return ReadNextBlock(c, h, block); },
         Block({0xFE, 0x04}), DataDirection::FromDevice, 512, 10},
        {"ReadDayTotals", [&](Context& c, int h) { return ReadDayTotals(c, h, totals); },
         Block({0xFE, 0x05}), DataDirection::FromDevice, 180, 10},
        {"ClearWatchData",
         [&](Context& c, int h) { return ClearWatchData(c, CommandTarget::Handle(h)); },
         Block({0xFE, 0x06}), DataDirection::None, 0, 3},
        {"InquireWatch by letter",
         [&](Context& c, int) { return InquireWatch(c, CommandTarget::Letter('E'), inquiry); },
         Block({0x12, 0, 0, 0, 0x24}), DataDirection::FromDevice, 44, 3},
    };
    int handle = OpenHandle();
    for (const CommandCase& command : cases) {
        SCOPED_TRACE(command.Name);
        // Cleared per command so each case sees exactly its own single transfer.
        world.scsi.sent.clear();
        EXPECT_EQ(command.Issue(world.ctx, handle), 0);
        ASSERT_EQ(world.scsi.sent.size(), 1u);
        const SimScsi::Sent& sent = world.scsi.sent[0];
        EXPECT_EQ(sent.Device, kDevice);
        EXPECT_EQ(sent.Block, command.ExpectedBlock);
        EXPECT_EQ(sent.Direction, command.Direction);
        EXPECT_EQ(sent.Length, command.Length);
        EXPECT_EQ(sent.TimeoutSeconds, command.TimeoutSeconds);
    }
    // The inquiry by letter opens E for itself, so ending with one open handle shows that it
    // closed that handle again.
    EXPECT_EQ(world.scsi.openHandles, 1) << "only the watch's own handle stays open";
}

TEST_F(CommandChannelTest, SettingsRecordTravelsUnchanged) {
    std::array<std::uint8_t, kSettingsRecordBytes> record{};
    // Each byte is i * 7 cut to 8 bits, which gives distinct neighbouring values, so a dropped or
    // reordered byte changes Written.
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<std::uint8_t>(i * 7);
    WriteWatchSettings(world.ctx, OpenHandle(), record);
    ASSERT_EQ(world.scsi.sent.size(), 1u);
    EXPECT_EQ(world.scsi.sent[0].Written, std::vector<std::uint8_t>(record.begin(), record.end()));
}

TEST_F(CommandChannelTest, NoTransferMeansNoDataWhateverTheReadingFlag) {
    int handle = OpenHandle();
    // Both calls pass an empty buffer, so whether the reading flag is true or false, the direction
    // must come out as None.
    SendScsiCommand(world.ctx, CommandTarget::Handle(handle), Block({0xFE, 0x03}), true, {}, 3);
    SendScsiCommand(world.ctx, CommandTarget::Handle(handle), Block({0xFE, 0x03}), false, {}, 3);
    ASSERT_EQ(world.scsi.sent.size(), 2u);
    EXPECT_EQ(world.scsi.sent[0].Direction, DataDirection::None);
    EXPECT_EQ(world.scsi.sent[1].Direction, DataDirection::None);
}

TEST_F(CommandChannelTest, ResultsTellCheckConditionAndVanishedDevice) {
    int handle = OpenHandle();
    // A scripted -2 is passed straight through as the result; once the device is detached, the
    // same handle yields ENODEV instead.
    device.results = {-2};
    EXPECT_EQ(EndDataRead(world.ctx, handle), -2);
    world.scsi.Detach(kDevice);
    EXPECT_EQ(EndDataRead(world.ctx, handle), ENODEV);
}

TEST_F(CommandChannelTest, TargetThatCannotBeOpenedGetsNothing) {
    std::array<std::uint8_t, kInquiryBytes> data{};
    world.drives.Plug('F', {world.dir / "F", "", DriveType::Removable}); // a folder, no device
    world.drives.Plug('G', {world.dir / "G", "/dev/sdx", DriveType::Removable}); // not attached

    // Each target fails before anything is sent. F has no device path, G names a device SimScsi
    // lacks, Q is not plugged, /dev/none does not exist, and the handle -1 is refused.
    EXPECT_EQ(InquireWatch(world.ctx, CommandTarget::Letter('F'), data), -1);
    EXPECT_EQ(InquireWatch(world.ctx, CommandTarget::Letter('G'), data), -1);
    EXPECT_EQ(InquireWatch(world.ctx, CommandTarget::Letter('Q'), data), -1);
    EXPECT_EQ(InquireWatch(world.ctx, CommandTarget::Path("/dev/none"), data), -1);
    EXPECT_EQ(EndDataRead(world.ctx, -1), -1);
    EXPECT_TRUE(world.scsi.sent.empty());
    EXPECT_TRUE(world.host.statuses.empty()) << "a missing device is not the user's to fix";
}

TEST_F(CommandChannelTest, OneShotTargetsAreClosedAfterTheirCommand) {
    std::array<std::uint8_t, kInquiryBytes> data{};
    // /dev/sdv is a device with no drive letter, so it can be reached only by path.
    world.drives.PlugDevice("/dev/sdv");
    ScriptedDevice bare;
    world.scsi.Attach("/dev/sdv", bare);
    InquireWatch(world.ctx, CommandTarget::Letter('E'), data);
    InquireWatch(world.ctx, CommandTarget::Path("/dev/sdv"), data);
    ClearWatchData(world.ctx, CommandTarget::Letter('E'));
    // Four transfers are expected: one inquiry by letter, two by path (the 36-byte one, then the
    // 44-byte one) and one clear. openHandles 0 shows each one-shot target was closed again.
    EXPECT_EQ(world.scsi.sent.size(), 4u);
    EXPECT_EQ(world.scsi.openHandles, 0);
}

TEST_F(CommandChannelTest, RefusedOpenSaysWhichDeviceAndWhy) {
    // EACCES on open becomes a status that names the device and the errno text, and nothing is
    // sent.
    world.scsi.RefuseOpen(kDevice, EACCES);
    std::array<std::uint8_t, kInquiryBytes> data{};
    EXPECT_EQ(InquireWatch(world.ctx, CommandTarget::Letter('E'), data), -1);
    EXPECT_TRUE(world.scsi.sent.empty());
    EXPECT_NE(LastStatus().find("/dev/sdw"), std::string::npos) << LastStatus();
    EXPECT_NE(LastStatus().find("permission denied"), std::string::npos) << LastStatus();
}

TEST_F(CommandChannelTest, RefusedVendorCommandSaysWhatIsMissing) {
    int handle = OpenHandle();
    // An EPERM from the vendor command itself is returned unchanged and explained by the
    // capability the process lacks.
    device.results = {EPERM};
    EXPECT_EQ(EndDataRead(world.ctx, handle), EPERM);
    EXPECT_NE(LastStatus().find("/dev/sdw"), std::string::npos) << LastStatus();
    EXPECT_NE(LastStatus().find("CAP_SYS_RAWIO"), std::string::npos) << LastStatus();
}

// What the user reads when a watch's commands cannot be opened, by what the machine says of
// its generic node.
TEST_F(CommandChannelTest, RefusedOpenSaysWhatIsMissingAndHowToFixIt) {
    // CommandRoute is filled by position. The three routes differ only in generic node path,
    // problem kind and errno. Each status must contain every word listed for its case.
    CommandRoute refused{"/dev/sg2", GenericNodeProblem::Refused, EACCES, false, true, true, 0};
    CommandRoute noModule{"", GenericNodeProblem::NotOffered, 0, false, true, true, 0};
    CommandRoute missing{"/dev/sg2", GenericNodeProblem::Missing, ENOENT, false, true, true, 0};
    struct Case {
        const char* name;
        CommandRoute route;
        std::vector<std::string> words;
    } cases[] = {
        {"no rule", refused, {"/dev/sdw", "/dev/sg2", "70-walkabout.rules", "plugdev", "again"}},
        {"no sg module", noModule, {"/dev/sdw", "sg module", "modprobe sg", "again"}},
        {"no node in /dev", missing, {"/dev/sg2", "missing", "udev"}},
    };
    for (const Case& c : cases) {
        // Both are reset so each case's status and refusal come only from its own InquireWatch.
        world.host.statuses.clear();
        world.ctx.commandRefusal.clear();
        world.scsi.SetRoute(kDevice, c.route);
        // The disk node's open is refused in every case; the route decides which explanation is
        // shown.
        world.scsi.RefuseOpen(kDevice, EACCES);
        std::array<std::uint8_t, kInquiryBytes> data{};
        EXPECT_EQ(InquireWatch(world.ctx, CommandTarget::Letter('E'), data), -1) << c.name;
        for (const std::string& word : c.words)
            EXPECT_NE(LastStatus().find(word), std::string::npos) << c.name << ": " << LastStatus();
        // Every route also leaves a non-empty commandRefusal in ctx, besides the status line.
        EXPECT_FALSE(world.ctx.commandRefusal.empty()) << c.name;
    }
}

TEST_F(CommandChannelTest, ADiskThatIsNoWatchIsRefusedQuietly) {
    // Matches the "no rule" route except that its fifth field is false; with it the refusal gives
    // no status and no commandRefusal.
    world.scsi.SetRoute(kDevice,
                        {"/dev/sg4", GenericNodeProblem::Refused, EACCES, false, false, true, 0});
    world.scsi.RefuseOpen(kDevice, EACCES);
    std::array<std::uint8_t, kInquiryBytes> data{};
    EXPECT_EQ(InquireWatch(world.ctx, CommandTarget::Letter('E'), data), -1);
    EXPECT_TRUE(world.host.statuses.empty()) << "a memory stick the user may not open";
    EXPECT_TRUE(world.ctx.commandRefusal.empty());
}

TEST_F(CommandChannelTest, VendorCommandRefusedOnTheDiskNodeSaysWhyTheGenericNodeWasNotUsed) {
    // With this route the disk node opens, yet EndDataRead returns EPERM while device.results is
    // empty, so the refusal comes from SimScsi's route and not from the script.
    world.scsi.SetRoute(kDevice, {"", GenericNodeProblem::NotOffered, 0, true, true, true, 0});
    int handle = OpenHandle();
    ASSERT_GE(handle, 0);
    EXPECT_EQ(EndDataRead(world.ctx, handle), EPERM) << "the kernel's filter on a disk node";
    for (const char* word : {"/dev/sdw", "CAP_SYS_RAWIO", "modprobe sg"})
        EXPECT_NE(LastStatus().find(word), std::string::npos) << LastStatus();
    EXPECT_FALSE(world.ctx.commandRefusal.empty());
}

TEST_F(CommandChannelTest, InquiryThroughPathStopsWhenTheShortOneFails) {
    // The first, 36-byte inquiry fails with -2, so InquireWatch by path returns that at once, with
    // no long inquiry and no wait.
    device.results = {-2};
    std::array<std::uint8_t, kInquiryBytes> data{};
    std::uint32_t before = world.clock.ticks;
    EXPECT_EQ(InquireWatch(world.ctx, CommandTarget::Path(kDevice), data), -2);
    ASSERT_EQ(world.scsi.sent.size(), 1u);
    EXPECT_EQ(world.scsi.sent[0].Length, 36u);
    EXPECT_EQ(world.clock.ticks, before);
}

TEST_F(CommandChannelTest, InquiryThroughPathReturnsTheSecondResult) {
    // The first transfer succeeds and the second fails. The call waits 200 ticks, resends the same
    // block with length 44 and returns the second result. data[43] = 0x41 shows the second
    // transfer filled all 44 bytes.
    device.results = {0, -2};
    device.answer.assign(kInquiryBytes, 0x41);
    std::array<std::uint8_t, kInquiryBytes> data{};
    std::uint32_t before = world.clock.ticks;
    EXPECT_EQ(InquireWatch(world.ctx, CommandTarget::Path(kDevice), data), -2);
    ASSERT_EQ(world.scsi.sent.size(), 2u);
    EXPECT_EQ(world.scsi.sent[0].Length, 36u);
    EXPECT_EQ(world.scsi.sent[1].Length, 44u);
    EXPECT_EQ(world.scsi.sent[1].Block, world.scsi.sent[0].Block) << "allocation stays 36";
    EXPECT_EQ(world.clock.ticks - before, 200u);
    EXPECT_EQ(data[43], 0x41);
}

TEST_F(CommandChannelTest, ReadsClearTheirBufferButDayTotalsKeepOldBytes) {
    int handle = OpenHandle();
    // ScriptedDevice writes these four bytes at the start of each read buffer; the checks below
    // show which reads clear the rest first.
    device.answer = {1, 2, 3, 4};

    std::array<std::uint8_t, kStatusBufferBytes> status;
    status.fill(0xAA);
    ReadWatchStatus(world.ctx, handle, 0, status);
    EXPECT_EQ(status[3], 4);
    // The status buffer holds 512 bytes. 508 zeros after the four answer bytes mean the whole
    // buffer was cleared, though only 256 bytes were transferred.
    EXPECT_EQ(std::count(status.begin() + 4, status.end(), 0), 508);

    std::array<std::uint8_t, kInquiryBytes> inquiry;
    inquiry.fill(0xAA);
    device.answer.clear();
    InquireWatch(world.ctx, CommandTarget::Letter('E'), inquiry);
    // With no answer bytes, all 44 inquiry bytes being zero shows that the 0xAA fill was cleared.
    EXPECT_EQ(std::count(inquiry.begin(), inquiry.end(), 0), 44);

    std::array<std::uint8_t, kDayTotalsBytes> totals;
    totals.fill(0x55);
    device.answer = {1, 2, 3, 4};
    EXPECT_EQ(ReadDayTotals(world.ctx, handle, totals), 0);
    EXPECT_EQ(totals[3], 4);
    // 180 - 4 = 176 bytes are still 0x55, so ReadDayTotals writes into the buffer without clearing
    // it.
    EXPECT_EQ(std::count(totals.begin() + 4, totals.end(), 0x55), 176);
}

TEST_F(CommandChannelTest, BuffersTooSmallForTheTransferAreNotSent) {
    int handle = OpenHandle();
    // 100 bytes is less than both the 512-byte block and the 180-byte day totals, so both calls
    // must fail before sending anything.
    std::array<std::uint8_t, 100> small{};
    EXPECT_NE(ReadNextBlock(world.ctx, handle, small), 0);
    EXPECT_NE(ReadDayTotals(world.ctx, handle, small), 0);
    EXPECT_TRUE(world.scsi.sent.empty());
}

TEST_F(CommandChannelTest, UnlockTriesThreeTimesTwoHundredMillisecondsApart) {
    std::uint32_t before = world.clock.ticks;
    EXPECT_EQ(UnlockWatchVolume(world.ctx, 99), EBADF); // no such handle: every attempt fails
    // Each of the three failed attempts is followed by a 200-tick wait: 3 × 200 = 600.
    EXPECT_EQ(world.clock.ticks - before, 600u);

    before = world.clock.ticks;
    EXPECT_EQ(UnlockWatchVolume(world.ctx, OpenHandle()), 0);
    // A success on the first attempt returns at once, without waiting.
    EXPECT_EQ(world.clock.ticks, before);
}

} // namespace
