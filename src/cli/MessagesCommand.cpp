/*
 * Prints every message text of one language as lines of "<index>\t<text>", escaping line breaks
 * and tabs so that each message stays on one line.
 */
#include "app/Context.h"
#include "cli/CommandArgs.h"
#include "cli/Commands.h"
#include "text/NewMessages.h"
#include "text/Utf.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// Line feed, carriage return and tab as the two characters \n, \r, \t, so one message is one line.
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

int RunMessagesCommand(Context& ctx, const std::vector<std::string>& args) {
    const char* usage = "messages [--lang N]";
    std::optional<int> language;
    // Both "--lang N" and "--lang=N" are accepted, and a later one replaces an earlier one.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view value;
        if (arg == "--lang" && i + 1 >= args.size())
            return Usage("messages", "--lang needs a value", usage);
        if (arg == "--lang")
            value = args[++i];
        else if (arg.starts_with("--lang="))
            value = arg.substr(7);
        else
            return Usage("messages", args[i] + ": unexpected argument", usage);
        language = WholeNumber<int>(value);
        if (!language)
            return Usage("messages", "--lang " + std::string(value) + ": expected a whole number",
                         usage);
    }
    // Without --lang: the language the start chose.
    if (language)
        ctx.appSettings.Language = *language;

    // Only the AppSettings held in memory is changed above; nothing is written to the settings
    // file. The whole output is built first and written with one fwrite.
    std::string out;
    // Indices run from 0 to msg::kCount - 1, one line each.
    for (int index = 0; index < msg::kCount; ++index) {
        out += std::to_string(index);
        out += '\t';
        AppendEscaped(out, ToUtf8(GetMsg(ctx, index)));
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    // A failed flush, such as on a closed or full output, gives exit code 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
