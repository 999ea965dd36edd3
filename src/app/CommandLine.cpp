#include "app/CommandLine.h"

#include "app/WorkFolder.h"

#include <system_error>

GlobalOptions ParseGlobalOptions(const std::vector<std::string>& args) {
    GlobalOptions options;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--workdir") {
            if (i + 1 >= args.size()) {
                options.Error = "--workdir needs a folder";
                return options;
            }
            options.WorkDir = args[++i];
        } else if (arg.starts_with("--workdir=")) {
            options.WorkDir = arg.substr(10);
        } else if (arg == "--") {
            ++i;
            break;
        } else if (arg.starts_with("--")) {
            options.Error = "unknown option " + arg;
            return options;
        } else {
            break;
        }
    }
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
