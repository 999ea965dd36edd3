/*
 * Parses the global options that come before a command and resolves the working folder they name.
 * ParseGlobalOptions walks the arguments up to the first one that is not an option, or just past
 * "--", and keeps the rest for the command; on the first error it stops and returns no remaining
 * arguments. ResolveWorkDir then picks the data-home folder, the given folder or the current
 * directory, reporting failure through its error text and an empty path.
 */
#include "app/CommandLine.h"

#include "app/WorkFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

namespace {

// "E=/some/folder" (the letter in either case).
bool ParseFolderDrive(std::string_view text, FolderDrive& drive) {
    // Needs a letter, '=' and at least one character of folder.
    if (text.size() < 3 || text[1] != '=')
        return false;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'Z')
        return false;
    // The folder text is taken as given; it is not checked here.
    drive = {letter, std::filesystem::path(text.substr(2))};
    return true;
}

} // namespace

GlobalOptions ParseGlobalOptions(const std::vector<std::string>& args) {
    GlobalOptions options;
    std::size_t i = 0;
    // The value of "--name VALUE" or "--name=VALUE"; false when the option is not this one.
    auto value = [&](std::string_view name, std::string& out) {
        // Reads args[i] of the enclosing loop and may advance i past the option's value.
        const std::string& arg = args[i];
        if (arg == name) {
            // A missing value records the error but still counts as a match, so the caller skips
            // the other branches and the loop stops on the error.
            if (i + 1 >= args.size()) {
                options.Error = std::string(name) + " needs a value";
                return true;
            }
            out = args[++i];
            return true;
        }
        // "--drive=E=/x" matches, while "--drivex" does not.
        if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
            out = arg.substr(name.size() + 1);
            return true;
        }
        return false;
    };
    // The Error check ends the loop right after a failing argument.
    for (; i < args.size() && options.Error.empty(); ++i) {
        const std::string& arg = args[i];
        std::string text;
        if (value("--workdir", text)) {
            options.WorkDir = text;
        } else if (value("--drive", text)) {
            FolderDrive drive;
            // Testing Error first keeps a missing value from being reported a second time.
            if (options.Error.empty() && !ParseFolderDrive(text, drive))
                options.Error =
                    "--drive wants LETTER=FOLDER, such as E=/media/watch, not '" + text + "'";
            else
                options.FolderDrives.push_back(drive);
        } else if (value("--simulate", text)) {
            options.Scenario = text;
        } else if (value("--model", text)) {
            // A model code is exactly three letters or digits.
            bool code = text.size() == 3 && std::all_of(text.begin(), text.end(), [](char c) {
                            return std::isalnum(static_cast<unsigned char>(c));
                        });
            if (options.Error.empty() && !code)
                options.Error =
                    "--model wants a three-character model code such as RT7, not '" + text + "'";
            options.Model = text;
        } else if (arg == "--data-home") {
            options.DataHome = true;
        } else if (arg == "--demo") {
            options.Demo = true;
        } else if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--version") {
            options.Version = true;
        } else if (arg == "--") {
            // "--" itself is consumed; everything after it goes to the command, even words that
            // start with '-'.
            ++i;
            break;
        } else if (arg.starts_with("-") && arg != "-") {
            options.Error = arg + ": unknown option";
        } else {
            // The first plain word is kept and becomes the start of Rest.
            break;
        }
    }
    if (options.Error.empty() && options.DataHome && !options.WorkDir.empty())
        options.Error = "--data-home and --workdir both name the working folder; give one";
    if (!options.Error.empty())
        return options;
    // i points at the first argument not consumed.
    options.Rest.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return options;
}

std::filesystem::path DataHomeFolder(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is to be ignored, like an unset one.
    if (xdgDataHome && xdgDataHome[0] == '/')
        return std::filesystem::path(xdgDataHome) / "walkabout";
    if (home && home[0] == '/')
        return std::filesystem::path(home) / ".local" / "share" / "walkabout";
    // Empty when neither variable names an absolute folder.
    return {};
}

namespace {

std::filesystem::path MakeDataHome(std::string& error) {
    std::filesystem::path dir = DataHomeFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (dir.empty()) {
        error = "--data-home: neither XDG_DATA_HOME nor HOME names a folder";
        return {};
    }
    std::error_code ec;
    // create_directories returns false without an error for a folder that already exists, so only
    // a newly made folder gets its permissions changed.
    bool made = std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "--data-home: " + dir.string() + " cannot be made (" + ec.message() + ")";
        return {};
    }
    // Steps are personal: a folder made here is for its owner only.
    if (made)
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "--data-home: " + dir.string() + " is not a folder";
        return {};
    }
    return dir;
}

} // namespace

std::filesystem::path ResolveWorkDir(const GlobalOptions& options, std::string& error) {
    if (options.DataHome)
        return MakeDataHome(error);
    if (options.WorkDir.empty()) {
        // Without a folder option the current directory is used; an empty path means it could not
        // be read.
        std::filesystem::path here = CurrentDirectory();
        if (here.empty())
            error = "the current directory cannot be read";
        return here;
    }
    std::error_code ec;
    // A relative --workdir is made absolute against the current directory.
    std::filesystem::path dir = std::filesystem::absolute(options.WorkDir, ec);
    // One error code serves both calls; a path that exists but is not a directory is refused as
    // well.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        error = "working folder " + options.WorkDir.string() + " is not a folder";
        return {};
    }
    return dir;
}
