#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The options both programs take before any command.
struct FolderDrive {
    char Letter = 0;
    std::filesystem::path Folder;
};

struct GlobalOptions {
    std::filesystem::path WorkDir; // empty: the current directory at start
    bool DataHome = false;         // --data-home: the user's data folder, $XDG_DATA_HOME/walkabout
    std::vector<FolderDrive> FolderDrives; // --drive L=PATH: a folder standing for drive L
    std::filesystem::path Scenario;        // --simulate FILE: simulated drives instead
    std::string Model;    // --model CODE: act as if a watch of that model were present
    bool Demo = false;    // --demo: a fresh working folder and a simulated watch with two weeks
    bool Help = false;    // -h, --help: print the help and do nothing else
    bool Version = false; // --version: print the version and do nothing else
    std::vector<std::string> Rest; // the command and its own arguments
    std::string Error;             // set when the options cannot be used
};

GlobalOptions ParseGlobalOptions(const std::vector<std::string>& args);

// The working folder the options name, made absolute so that later changes of the current
// directory do not move it. Sets `error` and returns an empty path when it is not a folder.
// The user's data folder is made when missing, as a program started from the desktop menu
// has no other place to keep the steps.
std::filesystem::path ResolveWorkDir(const GlobalOptions& options, std::string& error);

// The user's data folder of the program, after the XDG base directories: $XDG_DATA_HOME/walkabout
// when that is an absolute path, else $HOME/.local/share/walkabout; empty when neither is set.
std::filesystem::path DataHomeFolder(const char* xdgDataHome, const char* home);
