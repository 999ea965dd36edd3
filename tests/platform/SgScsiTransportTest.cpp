/*
 * Tests how a disk is matched to its SCSI generic node through a sysfs tree, how SgScsiTransport
 * picks the node it sends commands through, and how sg_pt outcomes become result codes.
 * FakeMachine builds sys/block/<disk>/device with vendor and model files and an optional
 * scsi_generic entry, plus a dev/ node per disk, inside a temporary folder. FindGenericNode and
 * SgScsiTransport are then pointed at those two roots in place of the real ones. The Open tests
 * read the CommandRoute the transport fills in, to see which node was tried and why the generic
 * one was passed over. The last two tests use the real /dev.
 */
#include "platform/linux/SgScsiTransport.h"

#include "platform/linux/GenericNode.h"
#include "support/TempFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <scsi/sg_pt.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A machine in a folder: sys/block/<disk>/device with its attributes and generic node, and
// dev/ with the nodes.
struct FakeMachine {
    TempFolder root;
    fs::path Sys() const { return root / "sys"; }
    fs::path Dev() const { return root / "dev"; }
    // Vendor and model get a trailing newline, as sysfs shows them. An empty generic leaves out
    // the scsi_generic folder, which reads as a disk without a generic node. The returned dev path
    // is an empty regular file.
    fs::path Disk(const std::string& name, const std::string& vendor, const std::string& model,
                  const std::string& generic) {
        fs::path device = Sys() / "block" / name / "device";
        fs::create_directories(device);
        WriteBytes(device / "vendor", vendor + "\n");
        WriteBytes(device / "model", model + "\n");
        if (!generic.empty())
            fs::create_directories(device / "scsi_generic" / generic);
        fs::create_directories(Dev());
        WriteBytes(Dev() / name, "");
        return Dev() / name;
    }
    // A character device like /dev/null under dev/; false where none can be made or opened.
    bool CharacterNode(const std::string& name) {
        fs::path node = Dev() / name;
        // Major 1, minor 3 is the Linux /dev/null device. Making a character node usually needs
        // privilege, and a false return makes the caller skip.
        if (::mknod(node.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0)
            return false;
        int fd = ::open(node.c_str(), O_RDWR);
        if (fd < 0)
            return false; // a folder mounted nodev
        ::close(fd);
        return true;
    }
};

// ClaimsWatch comes from vendor or model: "Watch" as vendor or "Step Watch" as model claims,
// "Generic" with "USB Flash Disk" does not. Known only needs the disk's sysfs entry.
TEST(GenericNodeTest, FoundThroughSysfsFromTheDisk) {
    FakeMachine machine;
    fs::path watch = machine.Disk("sdb", "Watch   ", "RT7 A 1 1", "sg2");
    fs::path byModel = machine.Disk("sdc", "ACME    ", "Step Watch", "sg3");
    fs::path stick = machine.Disk("sdd", "Generic ", "USB Flash Disk", "sg4");
    fs::path noModule = machine.Disk("sde", "Watch   ", "K9F", "");
    // sdf has only a bsg folder under scsi_generic, and no vendor, model or dev node. It is still
    // Known but has no Node.
    fs::create_directories(machine.Sys() / "block" / "sdf" / "device" / "scsi_generic" / "bsg");
    fs::create_directory_symlink("../../sdb", machine.root / "by-id");
    fs::create_directories(machine.root / "disk");
    // A link to a disk node is resolved, so usb-Watch finds sdb's sg2.
    fs::create_symlink(watch, machine.root / "disk" / "usb-Watch");

    struct Case {
        fs::path disk;
        bool known;
        std::string node;
        bool claimsWatch;
    } cases[] = {
        {watch, true, (machine.Dev() / "sg2").string(), true},
        {byModel, true, (machine.Dev() / "sg3").string(), true},
        {stick, true, (machine.Dev() / "sg4").string(), false},
        {noModule, true, "", true},
        {machine.Dev() / "sdf", true, "", false}, // only an entry that is no generic node
        {machine.root / "disk" / "usb-Watch", true, (machine.Dev() / "sg2").string(), true},
        {machine.Dev() / "sdz", false, "", false},
        {"/dev/..", false, "", false},
    };
    for (const Case& c : cases) {
        GenericNodeInfo info = FindGenericNode(c.disk, machine.Sys(), machine.Dev());
        EXPECT_EQ(info.Known, c.known) << c.disk;
        EXPECT_EQ(info.Node, c.node) << c.disk;
        EXPECT_EQ(info.ClaimsWatch, c.claimsWatch) << c.disk;
    }
}

// Needs a real character device at dev/sg2. Problem None with ThroughDisk false shows the generic
// node took the commands. After Close, RouteOf on the same handle gives an empty Node.
TEST(SgScsiTransportTest, CommandsGoToTheGenericNodeWhenItOpens) {
    FakeMachine machine;
    fs::path disk = machine.Disk("sdb", "Watch", "RT7", "sg2");
    if (!machine.CharacterNode("sg2"))
        GTEST_SKIP() << "no character device can be made and opened here";
    SgScsiTransport transport(machine.Sys(), machine.Dev());
    CommandRoute route;
    int handle = transport.Open(disk, &route);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(route.Problem, GenericNodeProblem::None);
    EXPECT_FALSE(route.ThroughDisk);
    EXPECT_EQ(transport.RouteOf(handle).Node, (machine.Dev() / "sg2").string());
    transport.Close(handle);
    EXPECT_EQ(transport.RouteOf(handle).Node, "");
}

// The disk node is a plain file here, which opens as a disk would; what matters is which node
// is tried and why the generic one was passed over.
TEST(SgScsiTransportTest, WithoutAUsableGenericNodeTheDiskNodeIsTheFallback) {
    FakeMachine machine;
    fs::path noModule = machine.Disk("sdb", "Watch", "RT7", "");
    fs::path missing = machine.Disk("sdc", "Watch", "RT7", "sg3");
    fs::path notDevice = machine.Disk("sdd", "Watch", "RT7", "sg4");
    // A plain file where the generic node belongs is Failed with ENODEV, told apart from sdc,
    // whose sg3 was never made and is Missing with ENOENT.
    WriteBytes(machine.Dev() / "sg4", "");
    fs::path linked = machine.Disk("sde", "Watch", "RT7", "sg5");
    // The generic node is a link to a real device, yet it is refused with ELOOP rather than
    // opened.
    fs::create_symlink("/dev/null", machine.Dev() / "sg5");

    struct Case {
        fs::path disk;
        GenericNodeProblem problem;
        int nodeError;
    } cases[] = {
        {noModule, GenericNodeProblem::NotOffered, 0},
        {missing, GenericNodeProblem::Missing, ENOENT},
        {notDevice, GenericNodeProblem::Failed, ENODEV},
        {linked, GenericNodeProblem::Failed, ELOOP}, // a link is never followed
    };
    SgScsiTransport transport(machine.Sys(), machine.Dev());
    for (const Case& c : cases) {
        CommandRoute route;
        int handle = transport.Open(c.disk, &route);
        // Every case still opens through the disk node, and both the route handed back and RouteOf
        // report ThroughDisk. NodeError stays 0 where no scsi_generic entry exists.
        ASSERT_GE(handle, 0) << c.disk;
        EXPECT_EQ(route.Problem, c.problem) << c.disk;
        EXPECT_EQ(route.NodeError, c.nodeError) << c.disk;
        EXPECT_TRUE(route.ThroughDisk) << c.disk;
        EXPECT_TRUE(transport.RouteOf(handle).ThroughDisk) << c.disk;
        transport.Close(handle);
    }
}

TEST(SgScsiTransportTest, ARefusedGenericNodeIsToldApartFromAMissingOne) {
    FakeMachine machine;
    fs::path disk = machine.Disk("sdb", "Watch", "RT7", "sg2");
    WriteBytes(machine.Dev() / "sg2", "");
    fs::permissions(machine.Dev() / "sg2", fs::perms::none);
    // Both nodes lose every permission, and Open runs without root, because root is not held back
    // by permission bits.
    fs::permissions(disk, fs::perms::none);
    // Open must fail as a whole (-1, EACCES) while the route still tells that the generic node was
    // Refused rather than Missing, and keeps ClaimsWatch from the vendor.
    bool refused = RunWithoutRoot(machine.root.Path(), [&] {
        SgScsiTransport transport(machine.Sys(), machine.Dev());
        CommandRoute route;
        return transport.Open(disk, &route) == -1 && route.Problem == GenericNodeProblem::Refused &&
               route.NodeError == EACCES && route.Error == EACCES && route.ClaimsWatch &&
               !route.ThroughDisk;
    });
    EXPECT_TRUE(refused) << "both nodes refused: the route says the generic one was refused";
}

// ScsiResult gives 0 for a good outcome, the negated SCSI status for status outcomes, and a
// positive errno otherwise. Sense data counts as CHECK CONDITION (-2) even with status 0. An OS
// error of 0 and a transport error both become EIO. A negative do-result becomes its positive
// errno, a timeout ETIMEDOUT, and bad parameters EINVAL.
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
    // Built without roots, it works on the system's own paths.
    SgScsiTransport transport;
    CommandRoute route;
    // The failed open still fills route.Error with the errno and leaves Described false.
    EXPECT_EQ(transport.Open("/dev/no-such-watch", &route), -1);
    EXPECT_EQ(route.Error, ENOENT);
    EXPECT_FALSE(route.Described);
}

TEST(SgScsiTransportTest, DeviceThatIsNoDiskGivesAnErrorCodeNotAHang) {
    SgScsiTransport transport;
    int handle = transport.Open("/dev/null");
    if (handle < 0)
        GTEST_SKIP() << "/dev/null cannot be opened here";
    // INQUIRY (opcode 0x12) asking for 36 bytes, read into a 44-byte buffer. /dev/null opens but
    // cannot answer it, so Send must return a positive error code.
    CommandBlock inquiry{0x12, 0, 0, 0, 36};
    std::array<std::uint8_t, 44> data{};
    int result = transport.Send(handle, inquiry, DataDirection::FromDevice, data, 3);
    EXPECT_GT(result, 0) << "an operating-system error code";
    transport.Close(handle);
    // An invalid handle also gives a positive error code rather than a SCSI status.
    EXPECT_GT(transport.Send(-1, inquiry, DataDirection::FromDevice, data, 3), 0);
}

} // namespace
