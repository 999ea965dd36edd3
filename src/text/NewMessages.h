#pragma once

// The texts the program has gained since its first tables (entries 0..167 never change): one
// list, so that every new text has its own number in all eight tables.
namespace msg {

// Storing a collection's steps, and why a watch's day files stay where they are.
inline constexpr int kStoreFailed = 168;        // path, reason
inline constexpr int kStoreUnfinished = 169;    // path, reason
inline constexpr int kWatchDiskReadOnly = 170;  // path, reason
inline constexpr int kNotRemoved = 171;         // names, reason
inline constexpr int kAlreadyStored = 172;      // names
inline constexpr int kRecoveryBlocked = 173;    // path, reason, journal path
inline constexpr int kSettingsUnreadable = 174; // path, reason
inline constexpr int kFolderBusyWait = 175;     // folder
inline constexpr int kFolderBusySkip = 176;     // folder
inline constexpr int kDayFilesLeft = 177;       // "name (reason)" list
inline constexpr int kNotRegularFile = 178;     // a reason
inline constexpr int kLargerThan = 179;         // a reason: bytes
inline constexpr int kShorterThan = 180;        // a reason: bytes
inline constexpr int kDamaged = 181;            // a reason

// The main window refuses an action while a collection runs.
inline constexpr int kCollectionRunning = 182;

inline constexpr int kFirstNew = 168;
inline constexpr int kCount = 183; // every table holds entries 0 .. kCount - 1

} // namespace msg
