#pragma once

#include <string>

struct Context;
class MonthSet;

// What the imported day files brought: their steps, and the active minutes they added to the
// career total (minutes with steps for a binary file, the intervals' minutes for a text file).
struct DayImportTotals {
    long long Steps = 0;
    long long Minutes = 0;
};

// The day files of a disk watch brought into the month files: each is copied to the backup
// folder, merged into its month, counted into the totals and running missions, and removed from
// the watch only once its month is stored. Returns how many day files were imported and
// removed; `brought`, when given, receives what the stored files brought.
int ImportDayFiles(Context& ctx, char letter, DayImportTotals* brought = nullptr);

// Merge one backup copy of a day file (named like "20171031.txt") into its month in `months`,
// raising the counters in memory. False, with nothing merged or counted, when the copy cannot be
// read, its date is not a real one or (binary) it is shorter than 3,072 bytes.
bool ImportTextDayFile(Context& ctx, const std::string& backupPath, const std::string& name,
                       MonthSet& months);
bool ImportBinaryDayFile(Context& ctx, const std::string& backupPath, const std::string& name,
                         MonthSet& months);
