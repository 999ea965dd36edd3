#include "platform/linux/SgScsiTransport.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <scsi/sg_pt.h>

namespace {

TEST(SgScsiTransportTest, OutcomesMapToTheResultTable) {
    struct Case {
        int doResult, category, status, osError, expected;
    } cases[] = {
        {0, SCSI_PT_RESULT_GOOD, 0, 0, 0},
        {0, SCSI_PT_RESULT_SENSE, 2, 0, -2},        // CHECK CONDITION
        {0, SCSI_PT_RESULT_SENSE, 0, 0, -2},        // sense without a status: still CHECK CONDITION
        {0, SCSI_PT_RESULT_STATUS, 0x08, 0, -0x08}, // BUSY
        {0, SCSI_PT_RESULT_STATUS, 0x18, 0, -0x18}, // RESERVATION CONFLICT
        {0, SCSI_PT_RESULT_OS_ERR, 0, ENODEV, ENODEV},
        {0, SCSI_PT_RESULT_OS_ERR, 0, 0, EIO},
        {0, SCSI_PT_RESULT_TRANSPORT_ERR, 0, 0, EIO},
        {-EPERM, 0, 0, 0, EPERM}, // the kernel refused a vendor opcode
        {-ENODEV, 0, 0, 0, ENODEV},
        {SCSI_PT_DO_TIMEOUT, 0, 0, 0, ETIMEDOUT},
        {SCSI_PT_DO_BAD_PARAMS, 0, 0, 0, EINVAL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScsiResult(c.doResult, c.category, c.status, c.osError), c.expected)
            << c.doResult << "/" << c.category << "/" << c.status;
}

TEST(SgScsiTransportTest, MissingDeviceCannotBeOpenedAndSaysWhy) {
    SgScsiTransport transport;
    int error = 0;
    EXPECT_EQ(transport.Open("/dev/no-such-watch", &error), -1);
    EXPECT_EQ(error, ENOENT);
}

TEST(SgScsiTransportTest, DeviceThatIsNoDiskGivesAnErrorCodeNotAHang) {
    SgScsiTransport transport;
    int handle = transport.Open("/dev/null");
    if (handle < 0)
        GTEST_SKIP() << "/dev/null cannot be opened here";
    CommandBlock inquiry{0x12, 0, 0, 0, 36};
    std::array<std::uint8_t, 44> data{};
    int result = transport.Send(handle, inquiry, DataDirection::FromDevice, data, 3);
    EXPECT_GT(result, 0) << "an operating-system error code";
    transport.Close(handle);
    EXPECT_GT(transport.Send(-1, inquiry, DataDirection::FromDevice, data, 3), 0);
}

} // namespace
