/*
 * Tests how LinuxDrives turns a mountinfo table into drive letters. A fake block-device layer says
 * which whole disk each device number belongs to. Machine writes the table to a file and builds
 * drive lists that do not watch for changes, so each test rewrites the file and then calls
 * TakeChanges or a query to see the new state. Roots and Letters turn a drive list or a string of
 * letters into values that compare in one assertion.
 */
#include "platform/linux/LinuxDrives.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <sys/sysmacros.h>

namespace {

// The block devices of an imagined machine: partitions and whole disks by device number.
class FakeBlockDevices : public BlockDeviceInfo {
public:
    std::map<dev_t, BlockDisk> ByNumber;
    std::vector<BlockDisk> Present;

    // Maps a device number from the table's major:minor field to its whole disk, so partition 8:17
    // resolves to /dev/sdb; an unknown number gives nullopt.
    std::optional<BlockDisk> DiskOf(dev_t number) override {
        auto it = ByNumber.find(number);
        return it == ByNumber.end() ? std::nullopt : std::optional<BlockDisk>(it->second);
    }
    // Stands for the disks attached to the machine, mounted or not.
    std::vector<BlockDisk> PresentDisks() override { return Present; }
};

// The system and fixed disks have neither of the first two flags and get no letter. The stick
// (second flag only) and the card reader (first flag only) both get letters. The loop disk (third
// flag) gets one only when loops are asked for.
const BlockDisk SystemDisk{"/dev/vda", false, false, false};
const BlockDisk FixedDisk{"/dev/sda", false, false, false};
const BlockDisk UsbStick{"/dev/sdb", false, true, false}; // says fixed, sits on USB
const BlockDisk SpacedStick{"/dev/sdc", true, true, false};
const BlockDisk CardReader{"/dev/sdd", true, false, false};
const BlockDisk CommandOnlyWatch{"/dev/sde", true, true, false};
const BlockDisk LoopDisk{"/dev/loop0", false, false, true};

std::shared_ptr<FakeBlockDevices> MachineDevices() {
    auto devices = std::make_shared<FakeBlockDevices>();
    // These numbers match the third field of the table lines below; for example, StickLine's 8:17
    // is UsbStick.
    devices->ByNumber = {{makedev(254, 1), SystemDisk},     {makedev(8, 2), FixedDisk},
                         {makedev(8, 17), UsbStick},        {makedev(8, 33), SpacedStick},
                         {makedev(8, 48), CardReader},      {makedev(7, 0), LoopDisk},
                         {makedev(8, 65), CommandOnlyWatch}};
    devices->Present = {SystemDisk, FixedDisk,        UsbStick, SpacedStick,
                        CardReader, CommandOnlyWatch, LoopDisk};
    return devices;
}

// Lines of a mountinfo table, by what they mount.
const char* RootLine = "21 1 254:1 / / rw,relatime shared:1 - ext4 /dev/vda1 rw\n";
// Each line follows the mountinfo layout: mount id, parent id, major:minor, root inside the
// volume, mount point, options, optional fields, a dash, file system type, source and super
// options.
const char* ProcLine = "22 21 0:20 / /proc rw,nosuid shared:2 - proc proc rw\n";
const char* StickLine =
    "30 21 8:17 / /media/user/WATCH rw,nosuid,nodev shared:10 - vfat /dev/sdb1 rw,uid=1000\n";
const char* LoopLine = "31 21 7:0 / /mnt/loop rw shared:11 - ext2 /dev/loop0 rw\n";
// \040 is the octal escape for a space, so this volume is mounted at /media/user/My Disk.
const char* SpacedLine = "32 21 8:33 / /media/user/My\\040Disk rw shared:12 - vfat /dev/sdc1 rw\n";
// Uses the same device 8:17 as StickLine, so it is a second mount of that volume.
const char* StickBindLine = "33 21 8:17 / /srv/watch rw shared:10 - vfat /dev/sdb1 rw\n";
const char* HomeLine = "34 21 8:2 /home /home rw - ext4 /dev/sda2 rw\n";
// Mounted from the whole disk rather than from a partition.
const char* CardLine = "35 21 8:48 / /media/user/CARD rw - vfat /dev/sdd rw\n";
// The command-only watch's volume. It is absent from most tables, so that disk is usually present
// with nothing mounted.
const char* WatchLine = "36 21 8:65 / /media/user/PEDO rw - vfat /dev/sde1 rw\n";

struct Machine {
    TempFolder dir;
    std::filesystem::path mountInfo = dir / "mountinfo";
    std::shared_ptr<FakeBlockDevices> devices = MachineDevices();

    void Mounts(const std::string& lines) { WriteBytes(mountInfo, lines); }

    LinuxDrives Drives(std::map<char, std::filesystem::path> folders = {}, bool loops = false) {
        LinuxDrives::Options options;
        options.MountInfoPath = mountInfo;
        options.FolderDrives = std::move(folders);
        options.LoopDevicesAreRemovable = loops;
        // With watching off, the drive list sees a new table only by rereading the file when
        // asked, as the step tests rely on.
        options.WatchForChanges = false;
        options.Devices = devices;
        return LinuxDrives(options);
    }
};

// Letter -> root, for comparing whole drive lists at once.
std::map<char, std::string> Roots(LinuxDrives& drives) {
    std::map<char, std::string> roots;
    DriveMask mask = drives.LogicalDrives();
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (mask & LetterBit(letter))
            roots[letter] = drives.RootOf(letter).string();
    return roots;
}

DriveMask Letters(const char* letters) {
    DriveMask mask = 0;
    for (; *letters; ++letters)
        mask |= LetterBit(*letters);
    return mask;
}

TEST(LinuxDrivesTest, MountedRemovableVolumesGetLettersInMountOrder) {
    Machine machine;
    machine.Mounts(std::string(RootLine) + ProcLine + StickLine + LoopLine + SpacedLine +
                   StickBindLine + HomeLine + CardLine);
    LinuxDrives drives = machine.Drives();

    std::map<char, std::string> expected{
        {'D', "/media/user/WATCH"}, {'E', "/media/user/My Disk"}, {'F', "/media/user/CARD"}};
    // Letters start at D and follow table order: the stick gets D, My Disk E and the card F. The
    // bind mount of 8:17 adds no letter.
    EXPECT_EQ(Roots(drives), expected) << "fixed disks, proc and loop mounts get no letter; the "
                                          "bind mount is the same volume as D";
    EXPECT_EQ(drives.TypeOf('D'), DriveType::Removable);
    EXPECT_EQ(drives.TypeOf('G'), DriveType::None);
    EXPECT_EQ(drives.DeviceOf('D'), "/dev/sdb") << "commands go to the whole disk";
    EXPECT_EQ(drives.DeviceOf('F'), "/dev/sdd");
    EXPECT_EQ(drives.DeviceOf('G'), "");
    EXPECT_EQ(drives.RootOf('C'), "");

    // Only removable disks that are present are listed, including the unmounted watch disk; the
    // fixed disks and the loop disk are not.
    EXPECT_EQ(drives.DiskDevicePaths(),
              (std::vector<std::string>{"/dev/sdb", "/dev/sdc", "/dev/sdd", "/dev/sde"}));
    // HasNoRootFolder is true only for a listed disk with nothing mounted. A mounted disk, a fixed
    // disk, an absent disk and a folder path all give false.
    EXPECT_TRUE(drives.HasNoRootFolder("/dev/sde")) << "present, nothing of it mounted";
    EXPECT_FALSE(drives.HasNoRootFolder("/dev/sdb"));
    EXPECT_FALSE(drives.HasNoRootFolder("/dev/sda")) << "a fixed disk is no watch";
    EXPECT_FALSE(drives.HasNoRootFolder("/dev/sdx")) << "not present";
    EXPECT_FALSE(drives.HasNoRootFolder("/media/user/WATCH"));
}

TEST(LinuxDrivesTest, LoopMountsCountAsRemovableWhenAskedTo) {
    Machine machine;
    machine.Mounts(std::string(RootLine) + StickLine + LoopLine + SpacedLine);
    LinuxDrives drives = machine.Drives({}, true);

    std::map<char, std::string> expected{
        {'D', "/media/user/WATCH"}, {'E', "/mnt/loop"}, {'F', "/media/user/My Disk"}};
    EXPECT_EQ(Roots(drives), expected);
    // With loops counted, the loop mount takes E in table order and My Disk moves to F.
    EXPECT_EQ(drives.DeviceOf('E'), "/dev/loop0");
    EXPECT_EQ(drives.DiskDevicePaths().front(), "/dev/loop0");
}

// A copy of a watch's disk kept as an image and mounted through a loop device is collected by
// naming its folder; unnamed, a loop mount is no removable disk.
TEST(LinuxDrivesTest, ALoopMountedImageCountsWhenNamedWithDrive) {
    Machine machine;
    std::filesystem::path image = machine.dir / "image";
    std::filesystem::create_directory(image);
    machine.Mounts(std::string(RootLine) + "31 21 7:0 / " + image.string() +
                   " rw shared:11 - vfat /dev/loop0 rw\n");

    LinuxDrives unnamed = machine.Drives();
    // Without a name, the loop mount gets no letter at all.
    EXPECT_EQ(unnamed.LogicalDrives(), 0u);

    // Naming the mount folder as E gives it that letter and the removable type.
    LinuxDrives named = machine.Drives({{'E', image}});
    EXPECT_EQ(Roots(named), (std::map<char, std::string>{{'E', image.string()}}));
    EXPECT_EQ(named.TypeOf('E'), DriveType::Removable);
}

TEST(LinuxDrivesTest, AVolumeMountedTwiceIsRootedAtItsFirstWholeMount) {
    Machine machine;
    // A folder of the stick bound elsewhere first, then the stick itself, then once more.
    machine.Mounts(std::string(RootLine) +
                   "40 21 8:17 /DCIM /home/user/photos rw - vfat /dev/sdb1 rw\n" + StickLine +
                   StickBindLine);
    LinuxDrives drives = machine.Drives();
    // The /DCIM mount comes first but mounts a subfolder. D is therefore rooted at the first mount
    // of the volume's own root, and the later /srv/watch mount is ignored.
    EXPECT_EQ(Roots(drives), (std::map<char, std::string>{{'D', "/media/user/WATCH"}}));
}

TEST(LinuxDrivesTest, LettersStayWithTheirVolumesAcrossMountChanges) {
    Machine machine;
    machine.Mounts(std::string(RootLine) + StickLine + SpacedLine + CardLine);
    LinuxDrives drives = machine.Drives();
    ASSERT_EQ(drives.LogicalDrives(), Letters("DEF"));

    struct Step {
        std::string mounts;
        std::map<char, std::string> roots;
        DriveMask arrived;
        DriveMask removed;
    } steps[] = {
        // The earlier D goes away: E and F keep their letters.
        {std::string(RootLine) + SpacedLine + CardLine,
         {{'E', "/media/user/My Disk"}, {'F', "/media/user/CARD"}},
         0,
         Letters("D")},
        // A newly mounted volume takes the lowest free letter.
        {std::string(RootLine) + SpacedLine + CardLine + WatchLine,
         {{'D', "/media/user/PEDO"}, {'E', "/media/user/My Disk"}, {'F', "/media/user/CARD"}},
         Letters("D"),
         0},
        // E unmounted and another volume mounted before anyone asked: E changes hands, and
        // the newcomer listed first takes no letter from the volumes listed after it.
        {std::string(RootLine) + StickLine + CardLine + WatchLine,
         {{'D', "/media/user/PEDO"}, {'E', "/media/user/WATCH"}, {'F', "/media/user/CARD"}},
         Letters("E"),
         Letters("E")},
    };
    // Each rewrite yields exactly one change holding both its arrivals and its removals. In the
    // third step PEDO holds D and My Disk has freed E, so WATCH takes E and E appears as both
    // removed and arrived.
    for (const Step& step : steps) {
        machine.Mounts(step.mounts);
        auto changes = drives.TakeChanges();
        ASSERT_EQ(changes.size(), 1u) << step.mounts;
        EXPECT_EQ(changes[0].Arrived, step.arrived) << step.mounts;
        EXPECT_EQ(changes[0].Removed, step.removed) << step.mounts;
        EXPECT_EQ(Roots(drives), step.roots) << step.mounts;
    }
    EXPECT_TRUE(drives.TakeChanges().empty()) << "nothing changed since the last call";
}

TEST(LinuxDrivesTest, QueriesBetweenChangesDoNotSwallowTheNotification) {
    Machine machine;
    machine.Mounts(std::string(RootLine) + StickLine);
    LinuxDrives drives = machine.Drives();
    machine.Mounts(std::string(RootLine) + StickLine + CardLine);
    // The query already shows E, yet TakeChanges still reports E's arrival afterwards.
    EXPECT_EQ(drives.LogicalDrives(), Letters("DE"));
    auto changes = drives.TakeChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Arrived, Letters("E"));
}

TEST(LinuxDrivesTest, AnUnreadableOrDamagedTableLosesNoDrive) {
    Machine machine;
    machine.Mounts(std::string(RootLine) + StickLine + "garbage that is no mount\n" + CardLine);
    LinuxDrives drives = machine.Drives();
    EXPECT_EQ(drives.LogicalDrives(), Letters("DE")) << "the damaged line alone is skipped";

    std::filesystem::remove(machine.mountInfo);
    // A missing table is taken as no change, not as every volume gone.
    EXPECT_TRUE(drives.TakeChanges().empty());
    EXPECT_EQ(drives.RootOf('E'), "/media/user/CARD");
}

TEST(LinuxDrivesTest, FolderDrivesHoldTheirLettersWhileTheFolderExists) {
    Machine machine;
    machine.Mounts(std::string(RootLine) + StickLine + SpacedLine);
    std::filesystem::path copy = machine.dir / "watch copy";
    std::filesystem::create_directory(copy);
    // Folder drives come first: the copy takes D and the mounted volumes move to E and F. '?' is
    // not a letter and is ignored.
    LinuxDrives drives = machine.Drives({{'d', copy}, {'?', machine.dir.Path()}});

    EXPECT_EQ(Roots(drives),
              (std::map<char, std::string>{
                  {'D', copy.string()}, {'E', "/media/user/WATCH"}, {'F', "/media/user/My Disk"}}))
        << "a lower-case letter is taken as its capital; a non-letter is ignored";
    EXPECT_EQ(drives.TypeOf('D'), DriveType::Removable);
    // A folder drive has no device path.
    EXPECT_EQ(drives.DeviceOf('D'), "");
    EXPECT_TRUE(drives.TakeChanges().empty()) << "present from the start: no arrival";

    std::filesystem::remove(copy);
    auto gone = drives.TakeChanges();
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].Removed, Letters("D"));
    EXPECT_EQ(drives.LogicalDrives(), Letters("EF"));

    machine.Mounts(std::string(RootLine) + StickLine + SpacedLine + CardLine);
    // While the folder is gone, D stays reserved, so the card takes G instead of D.
    EXPECT_EQ(drives.LogicalDrives(), Letters("EFG")) << "an absent folder keeps its letter";

    std::filesystem::create_directory(copy);
    auto back = drives.TakeChanges();
    ASSERT_EQ(back.size(), 1u);
    // Recreating the folder brings D back. G's arrival had not been taken yet, so both arrive in
    // one change.
    EXPECT_EQ(back[0].Arrived, Letters("DG"));
}

} // namespace
