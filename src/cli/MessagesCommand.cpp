#include "app/Context.h"
#include "cli/CommandArgs.h"
#include "cli/Commands.h"
#include "text/LanguageSelection.h"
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
    std::optional<int> language;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view value;
        if (arg == "--lang" && i + 1 < args.size())
            value = args[++i];
        else if (arg.starts_with("--lang="))
            value = arg.substr(7);
        else {
            std::fprintf(stderr,
                         "walkabout-cli messages: unexpected argument %s\n"
                         "usage: walkabout-cli [--workdir DIR] messages [--lang N]\n",
                         args[i].c_str());
            return 2;
        }
        language = WholeNumber<int>(value);
        if (!language) {
            std::fprintf(stderr, "walkabout-cli messages: --lang needs a whole number, not '%s'\n",
                         std::string(value).c_str());
            return 2;
        }
    }
    ctx.appSettings.Language =
        language ? *language : ChooseStartLanguage(ctx.locale, ctx.settingsFile);

    std::string out;
    for (int index = 0; index < msg::kCount; ++index) {
        out += std::to_string(index);
        out += '\t';
        AppendEscaped(out, ToUtf8(GetMsg(ctx, index)));
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
