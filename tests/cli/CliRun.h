#pragma once

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

// walkabout-cli run as a user runs it: a clean environment, the arguments as written (quoted
// for the shell by the caller), what it printed on standard output and how it ended.
struct CliResult {
    int exitCode;
    std::string out;
};

// Runs `program` with nothing of this process's environment but `environment`. With `errors`,
// standard error goes to that file; else it is dropped. A run that hangs is ended after two
// minutes and comes back with exit code 124.
inline CliResult RunProgram(const std::string& program, const std::string& arguments,
                            const std::string& environment, const std::string& errors) {
    std::string command = "timeout -k 5 120 env -i " + environment + " '" + program + "' " +
                          arguments + " 2>'" + errors + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

inline CliResult Cli(const std::string& arguments, const std::string& environment = "LANG=C.UTF-8",
                     const std::string& errors = "/dev/null") {
    return RunProgram(WALKABOUT_CLI, arguments, environment, errors);
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}
