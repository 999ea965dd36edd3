#include "app/CommandLine.h"

#include "app/WorkFolder.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace {

// "E=/some/folder" (the letter in either case).
bool ParseFolderDrive(std::string_view text, FolderDrive& drive) {
    if (text.size() < 3 || text[1] != '=')
        return false;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'Z')
        return false;
    drive = {letter, std::filesystem::path(text.substr(2))};
    return true;
}

} // namespace

GlobalOptions ParseGlobalOptions(const std::vector<std::string>& args) {
    GlobalOptions options;
    std::size_t i = 0;
    // The value of "--name VALUE" or "--name=VALUE"; false when the option is not this one.
    auto value = [&](std::string_view name, std::string& out) {
        const std::string& arg = args[i];
        if (arg == name) {
            if (i + 1 >= args.size()) {
                options.Error = std::string(name) + " needs a value";
                return true;
            }
            out = args[++i];
            return true;
        }
        if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
            out = arg.substr(name.size() + 1);
            return true;
        }
        return false;
    };
    for (; i < args.size() && options.Error.empty(); ++i) {
        const std::string& arg = args[i];
        std::string text;
        if (value("--workdir", text)) {
            options.WorkDir = text;
        } else if (value("--drive", text)) {
            FolderDrive drive;
            if (options.Error.empty() && !ParseFolderDrive(text, drive))
                options.Error =
                    "--drive wants LETTER=FOLDER, such as E=/media/watch, not '" + text + "'";
            else
                options.FolderDrives.push_back(drive);
        } else if (value("--simulate", text)) {
            options.Scenario = text;
        } else if (value("--model", text)) {
            bool code = text.size() == 3 && std::all_of(text.begin(), text.end(), [](char c) {
                            return std::isalnum(static_cast<unsigned char>(c));
                        });
            if (options.Error.empty() && !code)
                options.Error =
                    "--model wants a three-character model code such as RT7, not '" + text + "'";
            options.Model = text;
        } else if (arg == "--demo") {
            options.Demo = true;
        } else if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--version") {
            options.Version = true;
        } else if (arg == "--") {
            ++i;
            break;
        } else if (arg.starts_with("-") && arg != "-") {
            options.Error = arg + ": unknown option";
        } else {
            break;
        }
    }
    if (!options.Error.empty())
        return options;
    options.Rest.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return options;
}

std::filesystem::path ResolveWorkDir(const GlobalOptions& options, std::string& error) {
    if (options.WorkDir.empty()) {
        std::filesystem::path here = CurrentDirectory();
        if (here.empty())
            error = "the current directory cannot be read";
        return here;
    }
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::absolute(options.WorkDir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        error = "working folder " + options.WorkDir.string() + " is not a folder";
        return {};
    }
    return dir;
}
