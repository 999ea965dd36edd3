/*
 * Simulates a SCSI transport over devices attached by path. Open turns a path into a handle
 * number, and Send maps the handle back to its path to find the device. Every Send is logged in
 * sent, whatever its result. Refusals, routes and attachments are looked up by path at each call,
 * so changing them after Open affects handles already open.
 */
#include "sim/SimScsi.h"

#include "watch/CommandChannel.h"

#include <cerrno>

void SimScsi::Attach(const std::string& devicePath, SimDevice& device) {
    devices_[devicePath] = &device;
}

void SimScsi::Detach(const std::string& devicePath) {
    devices_.erase(devicePath);
}

void SimScsi::RefuseOpen(const std::string& devicePath, int error) {
    if (error)
        refusals_[devicePath] = error;
    else
        refusals_.erase(devicePath);
}

void SimScsi::SetRoute(const std::string& devicePath, const CommandRoute& route) {
    routes_[devicePath] = route;
}

int SimScsi::Open(const std::string& devicePath, CommandRoute* route) {
    // A set refusal wins over an attached device; an unattached path without a refusal fails with
    // ENOENT.
    int refusal = refusals_.count(devicePath)  ? refusals_[devicePath]
                  : devices_.count(devicePath) ? 0
                                               : ENOENT;
    // The route is filled even when opening fails, with Error holding the refusal, or 0 on
    // success.
    if (route) {
        auto known = routes_.find(devicePath);
        *route = known == routes_.end() ? CommandRoute{} : known->second;
        route->Error = refusal;
    }
    if (refusal)
        return -1;
    // Handles start at 3 and only grow, so a closed number is never handed out again.
    handles_[nextHandle_] = devicePath;
    ++openHandles;
    return nextHandle_++;
}

CommandRoute SimScsi::RouteOf(int handle) {
    auto h = handles_.find(handle);
    if (h == handles_.end())
        return {};
    auto known = routes_.find(h->second);
    return known == routes_.end() ? CommandRoute{} : known->second;
}

void SimScsi::Close(int handle) {
    if (handles_.erase(handle))
        --openHandles;
}

int SimScsi::Send(int handle, const CommandBlock& block, DataDirection direction,
                  std::span<std::uint8_t> buffer, unsigned timeoutSeconds) {
    Sent record;
    auto h = handles_.find(handle);
    record.Device = h == handles_.end() ? std::string() : h->second;
    record.Block = block;
    record.Direction = direction;
    record.Length = buffer.size();
    record.TimeoutSeconds = timeoutSeconds;
    if (direction == DataDirection::ToDevice)
        record.Written.assign(buffer.begin(), buffer.end());
    auto device = h == handles_.end() ? devices_.end() : devices_.find(h->second);
    // A device pulled out while its handle is open answers like a vanished disk; on a disk
    // node the kernel refuses vendor commands to a program without CAP_SYS_RAWIO.
    if (device == devices_.end())
        record.Result = ENODEV;
    else if (block[0] == kVendorOpcode && RouteOf(handle).ThroughDisk)
        record.Result = EPERM;
    else
        record.Result = device->second->Execute(block, direction, buffer, timeoutSeconds);
    sent.push_back(record);
    return record.Result;
}

// Succeeds for any handle still open; EBADF otherwise.
int SimScsi::Unlock(int handle) {
    return handles_.count(handle) ? 0 : EBADF;
}
