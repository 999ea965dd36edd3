#pragma once

#include <string>
#include <vector>

struct Context;

// The commands of walkabout-cli: each takes its arguments after the command name and returns
// the exit code (0 done, 1 no watch or the action could not run, 2 usage).
int RunMessagesCommand(Context& ctx, const std::vector<std::string>& args);
int RunScanCommand(Context& ctx, const std::vector<std::string>& args);
int RunSetClockCommand(Context& ctx, const std::vector<std::string>& args);
int RunCollectCommand(Context& ctx, const std::vector<std::string>& args);
int RunReportCommand(Context& ctx, const std::vector<std::string>& args);
int RunSleepCommand(Context& ctx, const std::vector<std::string>& args);
int RunExportCommand(Context& ctx, const std::vector<std::string>& args);
int RunCareerCommand(Context& ctx, const std::vector<std::string>& args);
int RunMissionsCommand(Context& ctx, const std::vector<std::string>& args);
int RunClockCheckCommand(Context& ctx, const std::vector<std::string>& args);
