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

// The window while a collection runs.
inline constexpr int kCollectionRunning = 182;

// The display speeds whose number alone says too little.
inline constexpr int kSpeedSlow = 183;
inline constexpr int kSpeedDefault = 184;
inline constexpr int kSpeedFast = 185;

// The factory setup's stages, which only K8A watches go through.
inline constexpr int kK8aOnly = 186;
inline constexpr int kStageSet = 187;
inline constexpr int kStageCheck = 188;
inline constexpr int kStageCheckPattern = 189;

// The question before a report row's steps are deleted.
inline constexpr int kDeleteRow = 190; // row number, the question

// The career distance in imperial mode.
inline constexpr int kCareerMiles = 191; // miles

// Why a watch's commands cannot be sent, and what the user can do about it.
inline constexpr int kCannotOpenForCommands = 192;       // disk, advice, disk, reason
inline constexpr int kCannotOpenNeedsAccess = 193;       // disk, reason, rule file
inline constexpr int kCannotSendToNode = 194;            // node, reason
inline constexpr int kCannotSendThroughDisk = 195;       // disk, reason
inline constexpr int kCannotSendThroughDiskAdvice = 196; // disk, reason, advice
inline constexpr int kNoGenericNode = 197;               // advice
inline constexpr int kGenericNodeMissing = 198;          // advice: node
inline constexpr int kGenericNodeRefused = 199;          // advice: node, reason, rule file
inline constexpr int kGenericNodeFailed = 200;           // advice: node, reason
inline constexpr int kNotPermitted = 201;                // a reason
inline constexpr int kPermissionDenied = 202;            // a reason
inline constexpr int kTheWatchsDevice = 203;             // a device without a path

// The report's CSV export.
inline constexpr int kExported = 204;     // path
inline constexpr int kExportFailed = 205; // path, reason

inline constexpr int kFirstNew = 168;
inline constexpr int kCount = 206; // every table holds entries 0 .. kCount - 1

} // namespace msg
