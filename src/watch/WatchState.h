#pragma once

#include <string>

// The watch the program knows of now.
struct WatchState {
    char DriveLetter = 0;  // 'A'..'Z'; '*' when found by device path only; 0 when none
    std::string ModelCode; // three characters from the signature; empty without one
    char ModelSuffix = 0;
    char Revision = 0;         // set only when found by device path
    bool Present = false;      // a watch with signature is identified and its device is open
    bool UsesCommands = false; // its data is collected over the command channel
    int Device = -1;           // the open device for commands; -1 none
    std::string DevicePath;    // what Device was opened on, for messages
    char CollectingDrive = 0;  // letter of a collection in progress; 0 when idle
};

// Model codes compare by all three characters, or by the first two for a family ("K8").
inline bool IsModel(const WatchState& w, const char* code) {
    return w.ModelCode == code;
}
inline bool IsFamily(const WatchState& w, const char* family) {
    return w.ModelCode.size() >= 2 && w.ModelCode.compare(0, 2, family) == 0;
}
