#include "watch/CommandAccessText.h"

#include "platform/SystemError.h"

#include <cerrno>

namespace {

bool IsPermissionError(int error) {
    return error == EACCES || error == EPERM;
}

std::string Reason(int error) {
    if (error == EPERM)
        return "operation not permitted";
    if (error == EACCES)
        return "permission denied";
    return SystemErrorText(error);
}

const std::string kReplug = "then plug the watch in again";

// What the user can do about the generic node; empty when commands go through it.
std::string NodeAdvice(const CommandRoute& route) {
    switch (route.Problem) {
    case GenericNodeProblem::None:
        return {};
    case GenericNodeProblem::NotOffered:
        return "The kernel offers it no SCSI generic node, so the sg module is not loaded: load "
               "it with \"sudo modprobe sg\" (the installed package loads it at every start), " +
               kReplug + ".";
    case GenericNodeProblem::Missing:
        return "Its generic node " + route.Node +
               " is missing from /dev: plug the watch in again, and if it stays missing, check "
               "that udev is running.";
    case GenericNodeProblem::Refused:
        return "Its generic node " + route.Node + " may not be opened (" + Reason(route.NodeError) +
               "): install the udev rule " + kWatchRuleFile + " (the package installs it), " +
               kReplug +
               "; for cron or a machine without a desktop session, also join the group plugdev.";
    case GenericNodeProblem::Failed:
        return "Its generic node " + route.Node + " cannot be opened: " + Reason(route.NodeError) +
               ".";
    }
    return {};
}

} // namespace

bool IsRefusalWorthTelling(const CommandRoute& route) {
    return route.ClaimsWatch || (!route.Described && IsPermissionError(route.Error));
}

std::string OpenRefusalText(const std::string& disk, const CommandRoute& route) {
    std::string text = "Cannot open " + disk + " for the watch's commands";
    if (route.Described && route.Problem != GenericNodeProblem::None)
        return text + ". " + NodeAdvice(route) + " (" + disk + " itself: " + Reason(route.Error) +
               ")";
    return text + ": " + Reason(route.Error) +
           " (it needs read and write access; install the udev rule " + kWatchRuleFile + " and " +
           kReplug + ", or run as root)";
}

std::string SendRefusalText(const std::string& disk, const CommandRoute& route, int error) {
    if (route.Described && !route.ThroughDisk)
        return "Cannot send the watch's commands to " + route.Node + ": " + Reason(error);
    std::string text = "Cannot send the watch's commands to " + disk + ": " + Reason(error) +
                       " (through the disk's own node only a program with CAP_SYS_RAWIO may "
                       "send them)";
    std::string advice = NodeAdvice(route);
    return advice.empty() ? text : text + ". " + advice;
}
