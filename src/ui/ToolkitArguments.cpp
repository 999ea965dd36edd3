/*
 * Separates the program's own command-line arguments from Qt's toolkit options and tells whether a
 * display is given. ProgramArguments drops each known Qt option with its value, whether written as
 * the next argument or after "=", and keeps everything else in order. HasDisplay answers yes for
 * any platform option among the arguments, or when any of the three passed strings is non-empty.
 */
#include "ui/ToolkitArguments.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Qt's options that take a value, as "-name value" or "-name=value".
constexpr std::array<std::string_view, 16> kWithValue = {
    "platform",     "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry",
    "qwindowicon",  "qwindowtitle",       "style",         "stylesheet", "session",
    "display",      "geometry",           "name",          "title",      "visual",
    "qmljsdebugger"};
// And those that stand alone.
constexpr std::array<std::string_view, 5> kAlone = {"reverse", "widgetcount", "nograb", "dograb",
                                                    "sync"};

// The option's name without its dashes (Qt reads "--name" as "-name") and without "=value".
std::string_view NameOf(std::string_view arg, bool& hasValue) {
    // A lone dash, an empty argument or a word without a leading dash gives an empty name, which
    // matches no option.
    if (arg.size() < 2 || arg[0] != '-')
        return {};
    // "-style", "--style" and "--style=fusion" all give "style", the last with hasValue set.
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    std::size_t equals = arg.find('=');
    hasValue = equals != std::string_view::npos;
    return arg.substr(0, equals);
}

bool Contains(const auto& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

std::vector<std::string> ProgramArguments(const std::vector<std::string>& args) {
    std::vector<std::string> own;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Everything from "--" on, the marker included, is kept as it stands and never read as a
        // Qt option.
        if (args[i] == "--") {
            own.insert(own.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        bool hasValue = false;
        std::string_view name = NameOf(args[i], hasValue);
        if (Contains(kWithValue, name)) {
            // Without "=" the next argument is the value and is dropped too: "-style fusion"
            // removes both. When the option comes last, the loop simply ends.
            if (!hasValue)
                ++i;
            continue;
        }
        // A stand-alone option written with "=value" is not recognised and stays among the
        // program's arguments.
        if (Contains(kAlone, name) && !hasValue)
            continue;
        // Plain words and unknown dash options are kept.
        own.push_back(args[i]);
    }
    return own;
}

bool HasDisplay(const std::vector<std::string>& args, const char* platform, const char* x11Display,
                const char* waylandDisplay) {
    // A null or empty string counts as unset.
    auto set = [](const char* value) { return value && *value; };
    for (const std::string& arg : args) {
        bool hasValue = false;
        // A platform option counts whatever platform it names and whether or not it carries a
        // value.
        if (NameOf(arg, hasValue) == "platform")
            return true;
    }
    return set(platform) || set(x11Display) || set(waylandDisplay);
}
