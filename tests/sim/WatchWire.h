/*
 * This fixture attaches a SimulatedWatch to a SimScsi at kDevice, sets the PC clock to 2017-10-31
 * 12:00:00, and keeps one open handle for every test. Its helpers build inquiry and vendor blocks,
 * send them with a 3-second default timeout, and make settings records. The read helpers expect
 * success and return the bytes.
 */
#pragma once

#include "sim/SimClock.h"
#include "sim/SimScsi.h"
#include "sim/SimulatedWatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

// A simulated watch on a simulated transport, spoken to with command blocks built here byte by
// byte, as the program's command functions are to build them.
class WatchWire : public ::testing::Test {
protected:
    static constexpr const char* kDevice = "/dev/sim/watch";

    void SetUp() override {
        clock.now = {2017, 10, 31, 2, 12, 0, 0, 0}; // Tuesday 12:00:00
        scsi.Attach(kDevice, watch);
        handle = scsi.Open(kDevice);
        ASSERT_GE(handle, 0);
    }

    static CommandBlock Inquiry() {
        CommandBlock block{};
        block[0] = 0x12;
        block[4] = 36;
        return block;
    }
    // The challenge goes little-endian into bytes 2 to 5. For subcommand 0x02, byte 4 then holds
    // the block number in place of the challenge's third byte.
    static CommandBlock Vendor(std::uint8_t sub, std::uint8_t number = 0,
                               std::uint32_t challenge = 0) {
        CommandBlock block{};
        block[0] = 0xFE;
        block[1] = sub;
        for (int i = 0; i < 4; ++i)
            block[2 + i] = static_cast<std::uint8_t>(challenge >> (8 * i));
        if (sub == 0x02)
            block[4] = number;
        return block;
    }

    int Send(const CommandBlock& block, DataDirection direction, std::vector<std::uint8_t>& bytes,
             unsigned timeoutSeconds = 3) {
        return scsi.Send(handle, block, direction, bytes, timeoutSeconds);
    }
    // Reads `length` bytes with a vendor command and expects it to succeed.
    std::vector<std::uint8_t> Read(std::uint8_t sub, std::size_t length, std::uint8_t number = 0) {
        std::vector<std::uint8_t> bytes(length, 0);
        EXPECT_EQ(Send(Vendor(sub, number), DataDirection::FromDevice, bytes), 0);
        return bytes;
    }
    std::vector<std::uint8_t> Status() { return Read(0x00, 256); }
    std::vector<std::uint8_t> DataBlock(int number) {
        return Read(0x02, 512, static_cast<std::uint8_t>(number));
    }
    std::vector<std::uint8_t> NextBlock() { return Read(0x04, 512); }
    std::vector<std::uint8_t> DayTotals() { return Read(0x05, 180); }
    // Commands without a data phase, such as end-read 0x03 and clear 0x06, are sent with an empty
    // buffer.
    int NoData(std::uint8_t sub) {
        std::vector<std::uint8_t> none;
        return Send(Vendor(sub), DataDirection::None, none);
    }
    int EndRead() { return NoData(0x03); }
    int Clear() { return NoData(0x06); }
    int Write(std::vector<std::uint8_t> record) {
        return Send(Vendor(0x01), DataDirection::ToDevice, record);
    }

    // A settings record holding only its signature and the given date and time.
    static std::vector<std::uint8_t> Record(int year, int month, int day, int hour, int minute,
                                            int second) {
        // The signature fills bytes 0 to 15, and the date and time go in bytes 16 to 21 with the
        // year counted from 2000, so 2017 becomes 17. Every other byte is zero.
        std::vector<std::uint8_t> record(256, 0);
        std::string_view signature = "Kinetrack RT7 V1";
        std::copy(signature.begin(), signature.end(), record.begin());
        std::uint8_t clock[6] = {std::uint8_t(year - 2000), std::uint8_t(month),
                                 std::uint8_t(day),         std::uint8_t(hour),
                                 std::uint8_t(minute),      std::uint8_t(second)};
        std::copy(clock, clock + 6, record.begin() + 16);
        return record;
    }

    // There is no bounds check, so first + count must not exceed the size of from.
    static std::vector<std::uint8_t> Bytes(const std::vector<std::uint8_t>& from, int first,
                                           int count) {
        return {from.begin() + first, from.begin() + first + count};
    }
    static bool AllZero(const std::vector<std::uint8_t>& bytes) {
        for (std::uint8_t b : bytes)
            if (b)
                return false;
        return true;
    }

    // The fourth LocalTime field is passed as 0, and the test fails if the watch refuses the
    // minute.
    void AddSteps(int year, int month, int day, int hour, int minute, std::uint32_t steps) {
        ASSERT_TRUE(watch.AddMinuteSteps(LocalTime{year, month, day, 0, hour, minute}, steps));
    }

    // Members are constructed in declaration order, so clock exists before watch is built from it.
    SimClock clock;
    SimScsi scsi;
    SimulatedWatch watch{clock};
    int handle = -1;
};
