/*
 * Builds the user-facing text for storage problems. Paths and names are converted from UTF-8, and
 * the reason is in the program's words for its own codes or the system's words otherwise; both are
 * placed into a localized message's placeholders.
 */
#include "data/StoreMessages.h"

#include "app/Context.h"
#include "platform/Host.h"
#include "platform/SystemError.h"
#include "text/Format.h"
#include "text/NewMessages.h"
#include "text/Utf.h"

std::u16string PathText(const std::filesystem::path& path) {
    return FromUtf8(path.string());
}

std::u16string ReasonText(Context& ctx, int error) {
    // The program's own codes are tested before the number is treated as a system error.
    if (error == kNotRegularFile)
        return GetMsg(ctx, msg::kNotRegularFile);
    if (error == kDamagedFile)
        return GetMsg(ctx, msg::kDamaged);
    return FromUtf8(SystemErrorText(error));
}

std::u16string JoinNames(const std::vector<std::string>& names) {
    std::u16string text;
    for (const std::string& name : names) {
        if (!text.empty())
            text += u", ";
        text += FromUtf8(name);
    }
    return text;
}

void TellStoreProblem(Context& ctx, int message, const FileError& error) {
    // The message's first placeholder takes the path and its second takes the reason.
    ctx.host.ShowMessage(FormatText(
        GetMsg(ctx, message), {Arg(PathText(error.Path)), Arg(ReasonText(ctx, error.Error))}));
}

void TellNames(Context& ctx, int message, const std::vector<std::string>& names) {
    ctx.host.ShowMessage(FormatText(GetMsg(ctx, message), {Arg(JoinNames(names))}));
}
