/*
 * Builds the status-line text, in the program's language, for a disk that could not be opened for
 * commands or whose command was refused. Reason turns an errno into words: EPERM and EACCES get
 * the program's own messages, and any other code gets the system's text. NodeAdvice adds what the
 * user can do about the generic node, chosen by the route's Problem. The two public builders then
 * choose a template from whether the route was described and whether commands went through the
 * disk.
 */
#include "watch/CommandAccessText.h"

#include "app/Context.h"
#include "platform/SystemError.h"
#include "text/Format.h"
#include "text/NewMessages.h"
#include "text/Utf.h"

#include <cerrno>

namespace {

// EPERM and EACCES get the program's own wording because they are the refusals the user can lift;
// every other code falls through to the system's text for it.
std::u16string Reason(Context& ctx, int error) {
    if (error == EPERM)
        return GetMsg(ctx, msg::kNotPermitted);
    if (error == EACCES)
        return GetMsg(ctx, msg::kPermissionDenied);
    return FromUtf8(SystemErrorText(error));
}

// What the user can do about the generic node; empty when commands go through it.
std::u16string NodeAdvice(Context& ctx, const CommandRoute& route) {
    // Converted once here because most cases below put the node's name into their message.
    const std::u16string node = FromUtf8(route.Node);
    switch (route.Problem) {
    case GenericNodeProblem::None:
        return {};
    case GenericNodeProblem::NotOffered:
        return GetMsg(ctx, msg::kNoGenericNode);
    case GenericNodeProblem::Missing:
        return FormatText(GetMsg(ctx, msg::kGenericNodeMissing), {Arg(node)});
    // Only a refusal names the rule file, since installing that rule is what opens the node to its
    // user.
    case GenericNodeProblem::Refused:
        return FormatText(GetMsg(ctx, msg::kGenericNodeRefused),
                          {Arg(node), Arg(Reason(ctx, route.NodeError)), Narrow(kWatchRuleFile)});
    case GenericNodeProblem::Failed:
        return FormatText(GetMsg(ctx, msg::kGenericNodeFailed),
                          {Arg(node), Arg(Reason(ctx, route.NodeError))});
    }
    // Reached only for a Problem value outside the cases above, and gives no advice then.
    return {};
}

} // namespace

bool IsPermissionError(int error) {
    return error == EACCES || error == EPERM;
}

bool IsRefusalWorthTelling(const CommandRoute& route) {
    // A disk that names itself a watch is always reported; any other disk only when the route
    // could not describe it and the error is EACCES or EPERM.
    return route.ClaimsWatch || (!route.Described && IsPermissionError(route.Error));
}

std::string OpenRefusalText(Context& ctx, const std::string& disk, const CommandRoute& route) {
    const std::u16string diskName = FromUtf8(disk);
    const std::u16string reason = Reason(ctx, route.Error);
    // The node advice is used only when the route was described and names a node problem;
    // otherwise the generic text asks for access and names the rule file.
    if (route.Described && route.Problem != GenericNodeProblem::None)
        return ToUtf8(
            FormatText(GetMsg(ctx, msg::kCannotOpenForCommands),
                       {Arg(diskName), Arg(NodeAdvice(ctx, route)), Arg(diskName), Arg(reason)}));
    return ToUtf8(FormatText(GetMsg(ctx, msg::kCannotOpenNeedsAccess),
                             {Arg(diskName), Arg(reason), Narrow(kWatchRuleFile)}));
}

std::string SendRefusalText(Context& ctx, const std::string& disk, const CommandRoute& route,
                            int error) {
    const std::u16string reason = Reason(ctx, error);
    // A described route that does not go through the disk sent to the node itself, so only the
    // node and the reason are given.
    if (route.Described && !route.ThroughDisk)
        return ToUtf8(FormatText(GetMsg(ctx, msg::kCannotSendToNode),
                                 {Arg(FromUtf8(route.Node)), Arg(reason)}));
    // Empty advice means the node has no problem, so the shorter through-disk text is used.
    const std::u16string advice = NodeAdvice(ctx, route);
    if (advice.empty())
        return ToUtf8(FormatText(GetMsg(ctx, msg::kCannotSendThroughDisk),
                                 {Arg(FromUtf8(disk)), Arg(reason)}));
    return ToUtf8(FormatText(GetMsg(ctx, msg::kCannotSendThroughDiskAdvice),
                             {Arg(FromUtf8(disk)), Arg(reason), Arg(advice)}));
}
