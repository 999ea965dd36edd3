/*
 * Looks a disk up in sysfs by its device name. It reports whether the disk is a SCSI device,
 * whether its vendor or model mentions Watch, and its sgN node if it has one. Attribute files are
 * read through ReadRegularFile with a short limit, and any lookup failure leaves the defaults.
 */
#include "platform/linux/GenericNode.h"

#include "platform/FileRead.h"

#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Attribute files are a line of text; anything longer is no attribute of ours.
constexpr std::size_t kLongestAttribute = 256;

std::string Attribute(const fs::path& file) {
    FileRead read = ReadRegularFile(file, {kLongestAttribute, false, true});
    return read.Ok() ? read.Bytes : std::string();
}

bool NamesWatch(const fs::path& file) {
    return Attribute(file).find("Watch") != std::string::npos;
}

// "sg" followed by digits only.
bool IsGenericName(std::string_view name) {
    // "sg" alone is rejected by the length check; sg12 passes and sgx does not.
    if (name.size() < 3 || !name.starts_with("sg"))
        return false;
    for (char c : name.substr(2))
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

GenericNodeInfo FindGenericNode(const std::string& diskPath, const fs::path& sysRoot,
                                const fs::path& devRoot) {
    GenericNodeInfo info;
    std::error_code ec;
    // /dev/disk/by-id/... and other links name the disk through the node they lead to.
    fs::path disk = fs::weakly_canonical(diskPath, ec);
    if (ec)
        disk = diskPath;
    // A disk resolving to /dev/sdb is looked up as sysRoot/block/sdb/device.
    std::string name = disk.filename().string();
    if (name.empty() || name == "." || name == "..")
        return info;
    fs::path device = sysRoot / "block" / name / "device";
    if (!fs::is_directory(device, ec))
        return info;
    info.Known = true;
    info.ClaimsWatch = NamesWatch(device / "vendor") || NamesWatch(device / "model");
    // Directory order is unspecified, so with several matching entries the first one listed is
    // taken; an iteration error ends the search.
    for (fs::directory_iterator it(device / "scsi_generic", ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string node = it->path().filename().string();
        if (IsGenericName(node)) {
            info.Node = (devRoot / node).string();
            break;
        }
    }
    return info;
}
