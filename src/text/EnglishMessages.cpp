/*
 * A fixed table of the program's English interface texts, indexed by message number, where each
 * entry is a UTF-16 literal or a pointer to one. Texts that appear under more than one index are
 * defined once in the anonymous namespace and placed at each index by pointer. Those indices
 * therefore share one address, and changing the shared literal changes every one of them. Many
 * entries are printf-style formats whose placeholders (%s, %c, %d, %S, %f) callers must fill with
 * arguments of matching kind and order.
 */
#include "text/EnglishMessages.h"

namespace {

// Texts that several indices share are stored once.
constexpr const char16_t* k6 = u"Steps";
// The plural unit label, used at indices 7 and 39.
constexpr const char16_t* k7 = u"Hours";
// The plural day label, used at indices 8 and 38.
constexpr const char16_t* k8 = u"Days";
// Placed at index 11 and again at index 135, in the group that starts at "Metric units" and
// "Imperial units".
constexpr const char16_t* k11 = u"Pound";
// The short distance unit, used at indices 13, 141 and 145.
constexpr const char16_t* k13 = u"M";
// The longer distance unit, used at indices 14, 142 and 146.
constexpr const char16_t* k14 = u"Km";
// Used at indices 65 and 132. In both places it sits among the "Show ..." display options, so
// those two options show the same text.
constexpr const char16_t* k65 = u"Show Day";
// The mass unit, used at indices 139 and 143. Like the other shared texts, it repeats the same
// pairing in both blocks from 139 to 146.
constexpr const char16_t* k139 = u"Kg";
// The length unit, used at indices 140 and 144. Index 136 ("Inch") is a separate literal, not this
// one.
constexpr const char16_t* k140 = u"cm";

} // namespace

// The entries run from 0 to 205. If kEnglishMessageCount is larger than 206, the entries after
// them are null pointers; if it is smaller, the initializer does not compile. Every initializer is
// a string literal or the address held by a constexpr pointer, so the array is filled at constant
// initialization, before any dynamic initializer can read it. Index 55 prints a literal percent
// sign through "%%". Index 191 prints a float 9 characters wide with 3 decimals. Index 88 takes
// seven arguments, in the order %c, %S, %c, %S, %S, %S, %S.
const char16_t* const kEnglishMessages[kEnglishMessageCount] = {
    u" Walkabout_2 ",                                         // 0
    u"Height",                                                // 1
    u"Weight",                                                // 2
    u"StepSize",                                              // 3
    u"Day Report",                                            // 4
    u"Month Report",                                          // 5
    k6,                                                       // 6
    k7,                                                       // 7
    k8,                                                       // 8
    u"Birthday",                                              // 9
    u"Calorie",                                               // 10
    k11,                                                      // 11
    u"inch",                                                  // 12
    k13,                                                      // 13
    k14,                                                      // 14
    u"Steps/s",                                               // 15
    u"Km/H",                                                  // 16
    u"Distance(%s)",                                          // 17
    u"Speed(%s/H)",                                           // 18
    u"Calorie(KCal)",                                         // 19
    u"Day Report(Count)",                                     // 20
    u"Data Collection",                                       // 21
    u"Find Pedo USB Disk (Disk-%c), Start to collect data ?", // 22
    u"Report",                                                // 23
    u"DayLife",                                               // 24
    u"Mission/Target",                                        // 25
    u"Personal Information",                                  // 26
    u"Sun",                                                   // 27
    u"Mon",                                                   // 28
    u"Tue",                                                   // 29
    u"Wed",                                                   // 30
    u"Thu",                                                   // 31
    u"Fri",                                                   // 32
    u"Sat",                                                   // 33
    u"Total Steps",                                           // 34
    u"Total Distance",                                        // 35
    u"Total Time",                                            // 36
    u"Total KCal",                                            // 37
    k8,                                                       // 38
    k7,                                                       // 39
    u"Mintues",                                               // 40
    u"Save",                                                  // 41
    k6,                                                       // 42
    u"Distances",                                             // 43
    u"Times",                                                 // 44
    u"KCals",                                                 // 45
    u"Target Steps",                                          // 46
    u"Target Distance(%s)",                                   // 47
    u"Target Time(Hours)",                                    // 48
    u"Target Calorie(KCal)",                                  // 49
    u"Reset/Zero",                                            // 50
    u"Confirm to clear all data (Y/N) ?",                     // 51
    u"Start",                                                 // 52
    u"Stop",                                                  // 53
    u"Week",                                                  // 54
    u"%d %% Compeleted",                                      // 55
    u"Congraturation !!!",                                    // 56
    u"You had completed the mission",                         // 57
    u"Running %d Days %d Hours %d Minutes",                   // 58
    u"Maintain",                                              // 59
    u"Please PLUG-OUT disk to start SETUP",                   // 60
    u"Faster %d sec/day",                                     // 61
    u"Slower %d sec/day",                                     // 62
    u"Update to Wristlink",                                   // 63
    u"Show Time",                                             // 64
    k65,                                                      // 65
    u"Show Year",                                             // 66
    u"Show DiskSize",                                         // 67
    u"Show FreeSize",                                         // 68
    u"Show Battery",                                          // 69
    u"Show Pedo",                                             // 70
    u"Personal Graphic",                                      // 71
    u"Personal Setting",                                      // 72
    u"PC Simulation",                                         // 73
    u"Good Feeling",                                          // 74
    u"Go !!!",                                                // 75
    u"Personal Message",                                      // 76
    u"Not found Pedo-Device",                                 // 77
    u"Disp Speed",                                            // 78
    u"### Data Collection Error ###",                         // 79
    u"Confirm DELETE ?(Y/N)",                                 // 80
    u"Push",                                                  // 81
    u"Clear",                                                 // 82
    u"24-hour",                                               // 83
    u"12-hour",                                               // 84
    u"Select Disk",                                           // 85
    u"Time Set",                                              // 86
    u"Message",                                               // 87
    u"Driver %c:\nModel:\t%S%c\n\nLast Update:\t%S\t\n\nCurrent Time:\t%S\nWatch "
    u"Time:\t%S\n\nDifference:\t%S",                 // 88
    u"Check Watch",                                  // 89
    u"Wear it",                                      // 90
    u"LED Power Control",                            // 91
    u"Battery Curve",                                // 92
    u"Battery",                                      // 93
    u"Time(Hour)",                                   // 94
    u"Upgrade ...",                                  // 95
    u"Find a NEW version, start upgrade (Yes/No) ?", // 96
    u"Tool is updated, Close and ReStart it",        // 97
    u"No new version",                               // 98
    u"User Option",                                  // 99
    u"Enable Upgrade Check",                         // 100
    u"Auto Confirmed",                               // 101
    u"Enable/Start Sleep-Monitor",                   // 102
    u"One Time",                                     // 103
    u"Everyday",                                     // 104
    u"Factory Mode",                                 // 105
    u"Plug-in DISK, Auto Setup",                     // 106
    u"Disk-%c Constructing ... ...",                 // 107
    u">>> Setup OK, Remove Disk <<<",                // 108
    u"### Setup failed ###",                         // 109
    u"Auto",                                         // 110
    u"Manual",                                       // 111
    u"PreCopy",                                      // 112
    u"Setup",                                        // 113
    u"Sleep Quaility",                               // 114
    u"Bed Time",                                     // 115
    u"Awake Time",                                   // 116
    u"Sleep Time",                                   // 117
    u"Efficiency",                                   // 118
    u"Awake",                                        // 119
    u"Sleep",                                        // 120
    u"Deep-Sleep",                                   // 121
    u"Slight Move > ",                               // 122
    u"Steps/Min",                                    // 123
    u"Enable 24-hour PEDO Mode",                     // 124
    u"Stop Sleep-Monitor",                           // 125
    u"Enable Alarm",                                 // 126
    u"Horizontal Display",                           // 127
    u"Vertical Display",                             // 128
    u"Show Hour",                                    // 129
    u"Show Minute",                                  // 130
    u"Show Month",                                   // 131
    k65,                                             // 132
    u"Metric units",                                 // 133
    u"Imperial units",                               // 134
    k11,                                             // 135
    u"Inch",                                         // 136
    u"Feet",                                         // 137
    u"Mile",                                         // 138
    k139,                                            // 139
    k140,                                            // 140
    k13,                                             // 141
    k14,                                             // 142
    k139,                                            // 143
    k140,                                            // 144
    k13,                                             // 145
    k14,                                             // 146
    u"Del",                                          // 147
    u"Celsius",                                      // 148
    u"Fahrenheit",                                   // 149
    u"Enable LED Warning",                           // 150
    u"Save LOG",                                     // 151
    u"Run external tool",                            // 152
    u"Data Time",                                    // 153
    u"Total steps",                                  // 154
    u"Total distance",                               // 155
    u"Total Calorie",                                // 156
    u"Current Steps",                                // 157
    u"Current Distance",                             // 158
    u"Current Calorie",                              // 159
    u"Last Data time",                               // 160
    u"The Deadline",                                 // 161
    u"Enable Personalility",                         // 162
    u"Disable Personalility",                        // 163
    u"Smart Display",                                // 164
    u"Output",                                       // 165
    u"Day",                                          // 166
    u"Day Target(Steps)",                            // 167
    u"The steps could not be stored: %s: %s. Nothing was removed from the watch; its steps will be "
    u"collected once this is fixed.", // 168
    u"The steps are stored, but storing them could not be completed: %s: %s. It is completed the "
    u"next time Walkabout starts or collects; no step is counted twice.", // 169
    u"The watch's disk %s cannot be written: %s. Nothing was collected, since its day files could "
    u"not be removed and would be counted again. Check that it is not write-protected or mounted "
    u"read-only, then plug it in again.", // 170
    u"The steps are stored, but these day files could not be removed from the watch: %s (%s). They "
    u"are not counted again; they are removed the next time the watch is plugged in.", // 171
    u"These day files were stored before and have been removed from the watch without being "
    u"counted again: %s", // 172
    u"An interrupted collection could not be completed: %s: %s. No steps are collected until it "
    u"is, and nothing was removed from the watch. Its journal is %s.", // 173
    u"The settings file %s cannot be read: %s. It is left as it is, and no steps are collected "
    u"until it can be read.",                                                    // 174
    u"Another Walkabout is storing steps in %s; waiting until it has finished.", // 175
    u"Another Walkabout is storing steps in %s. The watch was not collected; plug it in again when "
    u"the other one has finished.",                                            // 176
    u"These day files were not collected and stay on the watch: %s",           // 177
    u"not a regular file",                                                     // 178
    u"larger than %d bytes",                                                   // 179
    u"shorter than %d bytes",                                                  // 180
    u"not what was written: damaged",                                          // 181
    u"Steps are being collected; try again when the collection has finished.", // 182
    u"1 (Slow)",                                                               // 183
    u"5 (default)",                                                            // 184
    u"9 (Fast)",                                                               // 185
    u"K8A only:",                                                              // 186
    u"Stage-1(Set)",                                                           // 187
    u"Stage-2(Check)",                                                         // 188
    u"Stage-3(Check-01010E00)",                                                // 189
    u"Item-%d, %s",                                                            // 190
    u"%9.3f miles",                                                            // 191
    u"Cannot open %s for the watch's commands. %s (%s itself: %s)",            // 192
    u"Cannot open %s for the watch's commands: %s (it needs read and write access; install the "
    u"udev rule %s and then plug the watch in again, or run as root)", // 193
    u"Cannot send the watch's commands to %s: %s",                     // 194
    u"Cannot send the watch's commands to %s: %s (through the disk's own node only a program with "
    u"CAP_SYS_RAWIO may send them)", // 195
    u"Cannot send the watch's commands to %s: %s (through the disk's own node only a program with "
    u"CAP_SYS_RAWIO may send them). %s", // 196
    u"The kernel offers it no SCSI generic node, so the sg module is not loaded: load it with "
    u"\"sudo modprobe sg\" (the installed package loads it at every start), then plug the watch in "
    u"again.", // 197
    u"Its generic node %s is missing from /dev: plug the watch in again, and if it stays missing, "
    u"check that udev is running.", // 198
    u"Its generic node %s may not be opened (%s): install the udev rule %s (the package installs "
    u"it), then plug the watch in again; for cron or a machine without a desktop session, also "
    u"join the group plugdev.",                   // 199
    u"Its generic node %s cannot be opened: %s.", // 200
    u"operation not permitted",                   // 201
    u"permission denied",                         // 202
    u"the watch's device",                        // 203
    u"Exported to %s",                            // 204
    u"The export could not be written: %s: %s. No half-written file was left, and an earlier "
    u"export of that name stays as it was.", // 205
};
