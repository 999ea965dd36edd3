/*
 * Opens a disk for SCSI pass-through, preferring its generic node and falling back to the disk
 * node, and sends one command block per call through sg3_utils. Open records in routes_ how each
 * returned handle was reached; RouteOf reports that route and Close forgets it. Send builds a
 * fresh pass-through object for every command and folds the library's outcome into one integer
 * with ScsiResult.
 */
#include "platform/linux/SgScsiTransport.h"

#include "platform/linux/GenericNode.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <scsi/sg_pt.h>
#include <sys/stat.h>

namespace {

// The SCSI status reported for a command that came back with sense data but no status value.
constexpr int kCheckCondition = 0x02;
// Non-blocking, so that opening a disk without a medium cannot hang the window.
constexpr int kOpenFlags = O_RDWR | O_NONBLOCK | O_CLOEXEC;

// The generic node is opened without following a link, and only a character device is kept:
// whatever else stands in /dev under that name is not the watch.
int OpenGenericNode(const std::string& node, int& error) {
    // scsi_pt_open_flags returns a negative errno on failure, hence the sign flip into error.
    int fd = scsi_pt_open_flags(node.c_str(), kOpenFlags | O_NOFOLLOW, 0);
    if (fd < 0) {
        error = -fd;
        return -1;
    }
    struct stat st {};
    // fstat runs on the open descriptor, so it tests the object actually opened. Anything but a
    // character device is closed again and reported as ENODEV, which ProblemOf maps to Failed.
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
        scsi_pt_close_device(fd);
        error = ENODEV;
        return -1;
    }
    return fd;
}

GenericNodeProblem ProblemOf(int error) {
    switch (error) {
    case ENOENT:
        return GenericNodeProblem::Missing;
    case EACCES:
    case EPERM:
        return GenericNodeProblem::Refused;
    default:
        return GenericNodeProblem::Failed;
    }
}

struct PtObjectDeleter {
    void operator()(sg_pt_base* p) const { destruct_scsi_pt_obj(p); }
};

} // namespace

// Positive results are operating-system errors and negative ones SCSI statuses. For example, sense
// data with status 0 gives -2, a GOOD category with status 8 gives -8, and an OS-error category
// with osError 0 gives EIO.
int ScsiResult(int doResult, int category, int status, int osError) {
    if (doResult < 0)
        return -doResult;
    if (doResult == SCSI_PT_DO_TIMEOUT)
        return ETIMEDOUT;
    if (doResult != SCSI_PT_DO_START_OK)
        return EINVAL;
    switch (category) {
    case SCSI_PT_RESULT_GOOD:
        return status == 0 ? 0 : -status;
    case SCSI_PT_RESULT_STATUS:
        return status > 0 ? -status : EIO;
    case SCSI_PT_RESULT_SENSE:
        return -(status > 0 ? status : kCheckCondition);
    case SCSI_PT_RESULT_OS_ERR:
        return osError > 0 ? osError : EIO;
    default:
        return EIO;
    }
}

int SgScsiTransport::Open(const std::string& devicePath, CommandRoute* route) {
    CommandRoute way;
    GenericNodeInfo info = FindGenericNode(devicePath, sysRoot_, devRoot_);
    way.Described = info.Known;
    way.ClaimsWatch = info.ClaimsWatch;
    way.Node = info.Node;
    int fd = -1;
    // A disk that is known but offers no generic node is marked NotOffered and goes straight to
    // the disk node; an unknown disk also tries only the disk node.
    if (info.Known && info.Node.empty()) {
        way.Problem = GenericNodeProblem::NotOffered;
    } else if (info.Known) {
        fd = OpenGenericNode(info.Node, way.NodeError);
        if (fd < 0)
            way.Problem = ProblemOf(way.NodeError);
    }
    if (fd < 0) {
        fd = scsi_pt_open_flags(devicePath.c_str(), kOpenFlags, 0);
        way.ThroughDisk = fd >= 0;
        if (fd < 0)
            way.Error = -fd;
    }
    // The route is handed back even when both opens fail, so the caller can tell which node failed
    // and why; only a handle that opened is kept in routes_.
    if (route)
        *route = way;
    if (fd < 0)
        return -1;
    routes_[fd] = way;
    return fd;
}

CommandRoute SgScsiTransport::RouteOf(int handle) {
    auto found = routes_.find(handle);
    // A handle that is not open here gives a default CommandRoute.
    return found == routes_.end() ? CommandRoute{} : found->second;
}

void SgScsiTransport::Close(int handle) {
    if (handle < 0)
        return;
    routes_.erase(handle);
    scsi_pt_close_device(handle);
}

int SgScsiTransport::Send(int handle, const CommandBlock& block, DataDirection direction,
                          std::span<std::uint8_t> buffer, unsigned timeoutSeconds) {
    if (handle < 0)
        return EBADF;
    // There is one pass-through object per command, destroyed only after the result has been read
    // from it.
    std::unique_ptr<sg_pt_base, PtObjectDeleter> pt(construct_scsi_pt_obj());
    if (!pt)
        return ENOMEM;
    std::uint8_t sense[32] = {};
    set_scsi_pt_cdb(pt.get(), block.data(), static_cast<int>(block.size()));
    set_scsi_pt_sense(pt.get(), sense, sizeof sense);
    // Data is attached only for a non-empty buffer whose direction is FromDevice or ToDevice; any
    // other direction sends the command without data.
    if (!buffer.empty() && direction == DataDirection::FromDevice)
        set_scsi_pt_data_in(pt.get(), buffer.data(), static_cast<int>(buffer.size()));
    else if (!buffer.empty() && direction == DataDirection::ToDevice)
        set_scsi_pt_data_out(pt.get(), buffer.data(), static_cast<int>(buffer.size()));
    int done = do_scsi_pt(pt.get(), handle, static_cast<int>(timeoutSeconds), 0);
    return ScsiResult(done, get_scsi_pt_result_category(pt.get()),
                      get_scsi_pt_status_response(pt.get()), get_scsi_pt_os_err(pt.get()));
}

int SgScsiTransport::Unlock(int) {
    return 0;
}
