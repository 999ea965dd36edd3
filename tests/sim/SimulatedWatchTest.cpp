/*
 * Checks the bytes a simulated watch returns through the WatchWire fixture: the identification
 * inquiry, the 256-byte status reply, the settings record it takes or refuses, and its fault
 * modes. Each test sets `watch` or `clock` first, then sends command blocks on the handle SetUp
 * opened. A result of 0 is success and -2 a refused command, while ETIMEDOUT and ENODEV come from
 * the faults.
 */
#include "sim/SimWatchLayout.h"
#include "sim/WatchWire.h"

#include <cerrno>
#include <string>

namespace {

using SimWatchIdentityTest = WatchWire;

// The 44-byte buffer is larger than the 36 bytes the inquiry asks for, so bytes 36 to 43 show
// whether the watch wrote past that length.
TEST_F(SimWatchIdentityTest, InquiryCarriesTheSignatureAtItsPositions) {
    struct Case {
        const char* model;
        char suffix, revision;
        bool commands;
        int at;
    };
    for (Case c : {Case{"RT7", 'B', '3', true, 8}, Case{"K8A", 'J', '1', true, 13},
                   Case{"K8B", 'A', '2', false, 21}}) {
        watch.identity = {true, c.model, c.suffix, c.revision, c.commands, c.at};
        std::vector<std::uint8_t> data(44, 0);
        ASSERT_EQ(Send(Inquiry(), DataDirection::FromDevice, data), 0);
        std::string text(data.begin(), data.end());
        SCOPED_TRACE(c.model);
        EXPECT_EQ(text.find("Watch", 8), std::size_t(c.at)) << "the first \"Watch\" from byte 8";
        EXPECT_EQ(text.substr(c.at + 6, 3), c.model);
        EXPECT_EQ(text[c.at + 8], c.model[2]) << "the suffix by drive letter";
        EXPECT_EQ(text[c.at + 9], c.suffix);
        EXPECT_EQ(text[c.at + 11], c.revision);
        EXPECT_EQ(data[c.at + 14] != 0, c.commands);
        // With the commands flag set, the first zero from byte 8 is at 36, so bytes 8 to 35 are
        // all filled. Without the flag, the flag byte itself is the first zero, which for K8B is
        // at 21 + 14 = 35.
        EXPECT_EQ(text.find('\0', 8), c.commands ? 36u : std::size_t(c.at + 14))
            << "nothing before the signature ends the search early";
        EXPECT_TRUE(AllZero(Bytes(data, 36, 8))) << "no more than the allocation length of 36";
    }
}

// Unsigned, the inquiry has no "Watch" anywhere but still reads as removable, and the status
// command is refused.
TEST_F(SimWatchIdentityTest, PlainDiskHasNoSignatureAndRefusesVendorCommands) {
    watch.identity.Signed = false;
    std::vector<std::uint8_t> data(36, 0);
    ASSERT_EQ(Send(Inquiry(), DataDirection::FromDevice, data), 0);
    EXPECT_EQ(std::string(data.begin(), data.end()).find("Watch"), std::string::npos);
    EXPECT_EQ(data[1], 0x80) << "removable";
    std::vector<std::uint8_t> reply(256, 0);
    EXPECT_EQ(Send(Vendor(0x00), DataDirection::FromDevice, reply), -2);
}

using SimWatchStatusTest = WatchWire;

// Watch time is the PC time plus the offset: 2017-12-31 23:59:00 plus 125 s reads 18, 1, 1, 0, 1,
// 5, with years counted from 2000. Last-set is echoed in the same order, and the fourth LocalTime
// field (4 here) is not part of it.
TEST_F(SimWatchStatusTest, ReplyShowsTheWatchClockAheadOfThePcAndWhenItWasLastSet) {
    clock.now = {2017, 12, 31, 0, 23, 59, 0, 0};
    watch.SetClockOffset(125);
    watch.SetLastSet(LocalTime{2017, 12, 28, 4, 14, 30, 5, 0});
    std::vector<std::uint8_t> reply = Status();
    EXPECT_EQ(std::string(reply.begin(), reply.begin() + 10), "Kinetrack ");
    EXPECT_EQ(Bytes(reply, 16, 6), (std::vector<std::uint8_t>{18, 1, 1, 0, 1, 5}))
        << "125 s past 2017-12-31 23:59:00";
    EXPECT_EQ(Bytes(reply, 24, 6), (std::vector<std::uint8_t>{17, 12, 28, 14, 30, 5}));
    EXPECT_EQ(reply[30], 0x24) << "a watch never set runs in 24-hour mode";
}

// From the fixture's 2017-10-31 12:00:00, -30 s gives 11:59:30. With no SetLastSet call, bytes 24
// to 29 stay zero.
TEST_F(SimWatchStatusTest, WatchBehindAndNeverSetHasZeroLastSet) {
    watch.SetClockOffset(-30);
    std::vector<std::uint8_t> reply = Status();
    EXPECT_EQ(Bytes(reply, 16, 6), (std::vector<std::uint8_t>{17, 10, 31, 11, 59, 30}));
    EXPECT_TRUE(AllZero(Bytes(reply, 24, 6)));
}

TEST_F(SimWatchStatusTest, WrittenSettingsAreEchoedAndTheClockRunsFromTheirTime) {
    std::vector<std::uint8_t> record = Record(2017, 11, 5, 9, 30, 0);
    record[30] = 0x12; // 12-hour mode
    record[31] = 0xFB; // fine-tune -5
    record[32] = 7;    // display speed
    record[33] = 10;   // first display item
    record[45] = 0xED; // LED power control
    std::string message = "HELLO WALKER";
    std::copy(message.begin(), message.end(), record.begin() + 48);
    for (int i = 0; i < 40; ++i)
        record[112 + i] = i < 3 ? std::uint8_t(0x7F - i) : 0xFF;
    record[160] = 0x80 | 0x40 | 0x01; // alarm 1 on every day, recorder on
    record[165] = 6;
    record[166] = 45;
    record[249] = 0x02; // alarm 2 on, one time
    record[167] = 7;
    record[179] = 0x20 | 0x10; // alarm 6 on every day
    record[177] = 21;
    record[195] = 0;
    record[196] = 170; // height
    record[202] = 0x27;
    record[203] = 0x10; // day target 10,000
    record[201] = 0xFF;
    ASSERT_EQ(Write(record), 0);
    // Ten seconds pass on the PC after the write, so the watch, set to 09:30:00 by the record,
    // must read 09:30:10.
    clock.now.Second += 10;

    std::vector<std::uint8_t> reply = Status();
    EXPECT_EQ(Bytes(reply, 16, 6), (std::vector<std::uint8_t>{17, 11, 5, 9, 30, 10}))
        << "the watch runs on from the time it was given";
    EXPECT_EQ(Bytes(reply, 24, 6), (std::vector<std::uint8_t>{17, 11, 5, 9, 30, 0}));
    for (int at : {30, 31, 32, 33, 45, 160, 165, 166, 167, 177, 179, 196, 201, 202, 203, 249})
        EXPECT_EQ(reply[at], record[at]) << "byte " << at;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&reply[48])), message);
    EXPECT_EQ(Bytes(reply, 112, 40), Bytes(record, 112, 40));

    // This is the decoded form of the same record: 0xFB becomes fine-tune -5, and 0x27, 0x10 at
    // bytes 202 and 203 become the target 10000, read high byte first.
    SimSettingsView view = watch.StoredSettings();
    EXPECT_EQ(view.Settings.HourMode, 1);
    EXPECT_EQ(view.Settings.FineTune, -5);
    EXPECT_EQ(view.Settings.Message, message);
    EXPECT_TRUE(view.Settings.Alarms[0].On);
    EXPECT_EQ(view.Settings.Alarms[0].EveryDay, 1);
    EXPECT_EQ(view.Settings.Alarms[0].Hour, 6);
    EXPECT_TRUE(view.Settings.Alarms[1].On);
    EXPECT_EQ(view.Settings.Alarms[1].EveryDay, 0);
    EXPECT_TRUE(view.Settings.Alarms[5].On);
    EXPECT_EQ(view.Settings.Alarms[5].Hour, 21);
    EXPECT_FALSE(view.Settings.Alarms[2].On);
    EXPECT_TRUE(view.Settings.RecorderOn);
    EXPECT_TRUE(view.Settings.LedControl);
    EXPECT_EQ(view.Personal.HeightCm, 170);
    EXPECT_EQ(view.Personal.DayTarget, 10000);
    ASSERT_TRUE(watch.LastWrittenRecord().has_value());
    EXPECT_TRUE(std::equal(record.begin(), record.end(), watch.LastWrittenRecord()->begin()));
    // 11-05 09:30:00 is 5 days less 2 h 30 min after the PC's 10-31 12:00:00, so the offset is
    // 432000 - 9000 = 423000 s.
    EXPECT_EQ(watch.ClockOffset(), 5 * 86400 - (2 * 3600 + 30 * 60)) << "from 10-31 12:00";
}

TEST_F(SimWatchStatusTest, ReplyHoldsAtMost36MessageCharacters) {
    std::vector<std::uint8_t> record = Record(2017, 11, 5, 9, 30, 0);
    std::string message(40, 'M');
    std::copy(message.begin(), message.end(), record.begin() + 48);
    ASSERT_EQ(Write(record), 0);
    std::vector<std::uint8_t> reply = Status();
    // Forty 'M's go in, but the reply holds only 36 of them, followed by a zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&reply[48])), std::string(36, 'M'));
}

TEST_F(SimWatchStatusTest, RecordWithoutSignatureOrRealTimeIsRefusedAndChangesNothing) {
    std::vector<std::uint8_t> unsigned_ = Record(2017, 11, 5, 9, 30, 0);
    unsigned_[0] = 'X';
    std::vector<std::uint8_t> month13 = Record(2017, 13, 5, 9, 30, 0);
    std::vector<std::uint8_t> february30 = Record(2017, 2, 30, 9, 30, 0);
    // Each refused record gets fine-tune 0x10, so byte 31 of a later status reply would show it if
    // any write had been taken.
    for (auto* record : {&unsigned_, &month13, &february30}) {
        (*record)[31] = 0x10;
        EXPECT_EQ(Write(*record), -2);
    }
    EXPECT_EQ(watch.SettingsWrites(), 0);
    EXPECT_FALSE(watch.LastWrittenRecord().has_value());
    EXPECT_EQ(Status()[31], 0);
    EXPECT_TRUE(AllZero(Bytes(Status(), 24, 6)));
}

using SimWatchFaultTest = WatchWire;

TEST_F(SimWatchFaultTest, UnansweredCommandTimesOutWithoutWaitingAndLeavesTheBufferAlone) {
    watch.SetFault(SimFault::NoAnswer);
    std::vector<std::uint8_t> block(512, 0xAA);
    EXPECT_EQ(Send(Vendor(0x04), DataDirection::FromDevice, block, 10), ETIMEDOUT);
    EXPECT_EQ(Send(Vendor(0x02, 8), DataDirection::FromDevice, block, 3), ETIMEDOUT);
    EXPECT_EQ(block, std::vector<std::uint8_t>(512, 0xAA));
    // The watch adds up the timeouts it was handed, 10 + 3 = 13 s, while clock.ticks stays 1000.
    // The wait is reported without passing time, and the 0xAA fill is untouched.
    EXPECT_EQ(watch.SecondsWaited(), 13u);
    EXPECT_EQ(clock.ticks, 1000u) << "no time passes on the PC's clock";
    std::vector<std::uint8_t> data(36, 0);
    EXPECT_EQ(Send(Inquiry(), DataDirection::FromDevice, data), 0) << "identification answers";
}

TEST_F(SimWatchFaultTest, FaultOfOneCommandLeavesTheOthersWorking) {
    watch.SetFault(WatchCommand::WriteSettings, SimFault::CheckCondition);
    EXPECT_EQ(Write(Record(2017, 11, 5, 9, 30, 0)), -2);
    EXPECT_EQ(watch.SettingsWrites(), 0);
    EXPECT_EQ(Status()[0], 'K');
}

TEST_F(SimWatchFaultTest, WatchGoneAfterSomeCommandsAnswersEveryLaterOneWithNoDevice) {
    // Two commands get through, here the inquiry and the status read; the third, EndRead, and
    // every later one return ENODEV.
    watch.GoneAfter(2);
    std::vector<std::uint8_t> data(36, 0);
    EXPECT_EQ(Send(Inquiry(), DataDirection::FromDevice, data), 0);
    Status();
    EXPECT_EQ(EndRead(), ENODEV);
    EXPECT_EQ(Send(Inquiry(), DataDirection::FromDevice, data), ENODEV);
}

TEST_F(SimWatchFaultTest, CommandsWithTheWrongTransferOrAnUnknownCodeGetCheckCondition) {
    struct Case {
        CommandBlock block;
        DataDirection direction;
        std::size_t length;
    };
    // Each case mismatches its subcommand: status 0x00 reads 256 bytes, write 0x01 sends data to
    // the device, end-read 0x03 carries no data, day totals 0x05 read 180 bytes, and 0x07 is
    // unknown.
    for (Case c : {Case{Vendor(0x00), DataDirection::FromDevice, 512},
                   Case{Vendor(0x01), DataDirection::FromDevice, 256},
                   Case{Vendor(0x03), DataDirection::ToDevice, 4},
                   Case{Vendor(0x05), DataDirection::FromDevice, 512},
                   Case{Vendor(0x07), DataDirection::None, 0}}) {
        std::vector<std::uint8_t> bytes(c.length, 0);
        EXPECT_EQ(Send(c.block, c.direction, bytes), -2) << "subcommand " << int(c.block[1]);
    }
    EXPECT_EQ(watch.SettingsWrites(), 0);
}

} // namespace
