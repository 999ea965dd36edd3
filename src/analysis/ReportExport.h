#pragma once

#include "data/MonthStore.h"

#include <filesystem>
#include <optional>
#include <string>

struct Context;
class SettingsFile;
class ReportWorkingSet;

// The minutes per column of an export as stored (Current/OutputStep, default 2); the program
// never writes it, and a hand-made value below 1 counts as 2, one above 60 as 60.
int OutputStepFromSetting(int stored);
int ReadOutputStep(const SettingsFile& settings);

// The export of days firstDay..lastDay of a month: a header of the minute slices, then one line
// per hour with the stored counts summed per slice, an empty line after each day, CR LF line
// ends. A slice that runs past the hour takes the next hour's first minutes; minutes past the
// month's end count 0.
std::string ExportText(int year, int month, int firstDay, int lastDay, const MonthStepArray& counts,
                       int outputStep);

// Writes the raw minute counts of the view last computed into the Report folder: every day of
// the month for the month view ("Report/DATA_yyyymm.csv"), the selected day for the week and
// day views ("Report/DATA_yyyymmdd.csv"), then says "RAW data output completed !!!" and where
// the file is. Returns the file written. When it cannot be written, it says so with the path and
// the reason and returns nothing: no half-written file is left, and an earlier export of that
// name stays as it was. Without a computed view, the month view of the selected date is written.
std::optional<std::filesystem::path> ExportReport(Context& ctx, const ReportWorkingSet& set);

// "Exported to PATH", in the program's language.
std::u16string ExportedText(Context& ctx, const std::filesystem::path& path);
