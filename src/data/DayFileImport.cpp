#include "app/Context.h"
#include "data/DayFileFormat.h"
#include "data/DayImport.h"
#include "data/MonthSet.h"
#include "data/StepCounters.h"
#include "watch/TextLineReader.h"

#include <array>
#include <fstream>
#include <vector>

namespace {

// The steps of an interval spread evenly over its minutes, the first minutes taking one more
// each until the remainder is used up, so the minutes add up to the steps exactly.
void SpreadOverMinutes(MonthStepArray& cells, int dayFirstCell, const DayInterval& interval) {
    const int length = interval.Length();
    if (length <= 0)
        return;
    const unsigned each = static_cast<unsigned>(interval.Steps / length);
    const int rest = interval.Steps - static_cast<int>(each) * length;
    for (int i = 0; i < length; ++i)
        AddSteps(cells[dayFirstCell + interval.StartMinute + i], each + (i < rest ? 1u : 0u));
}

void CountIn(Context& ctx, long long steps, long long careerMinutes, long long missionMinutes) {
    AddToCareer(ctx.appSettings, steps, careerMinutes);
    AddToRunningMissions(ctx.appSettings, steps, missionMinutes);
}

} // namespace

bool ImportTextDayFile(Context& ctx, const std::string& backupPath, const std::string& name,
                       MonthSet& months) {
    const auto date = DateOfDayFileName(name);
    if (!date || !InMonthFile(*date))
        return false;
    std::ifstream in(backupPath, std::ios::binary);
    if (!in)
        return false;
    // Every line is read before anything is merged, so a file that cannot be read to its end
    // changes nothing.
    std::vector<DayInterval> intervals;
    TextLineReader reader(in, kTextPieceChars);
    std::string piece;
    bool reachedEnd = false;
    while (reader.Next(piece, reachedEnd) && !reachedEnd) {
        // An interval ending more than a minute before it starts is not a walk at all.
        auto interval = ParseDayLine(piece);
        if (interval && interval->Length() >= 0)
            intervals.push_back(*interval);
    }
    if (in.bad())
        return false;
    MonthStepArray* cells = months.Get(date->Year, date->Month, MonthKind::Pedo);
    if (!cells)
        return false;

    const int dayFirstCell = CellIndex(date->Day, 0, 0);
    long long steps = 0, minutes = 0;
    for (const DayInterval& interval : intervals) {
        SpreadOverMinutes(*cells, dayFirstCell, interval);
        steps += interval.Steps;
        minutes += interval.Length();
    }
    CountIn(ctx, steps, minutes, minutes);
    return true;
}

bool ImportBinaryDayFile(Context& ctx, const std::string& backupPath, const std::string& name,
                         MonthSet& months) {
    const auto date = DateOfDayFileName(name);
    if (!date || !InMonthFile(*date))
        return false;
    std::array<unsigned char, kBinaryDayFileBytes> bytes;
    {
        FilePtr file(std::fopen(backupPath.c_str(), "rb"));
        if (!file || std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
            return false;
    }
    MonthStepArray* cells = months.Get(date->Year, date->Month, MonthKind::Pedo);
    if (!cells)
        return false;

    long long steps = 0, activeMinutes = 0;
    for (int hour = 0; hour < 24; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            const std::size_t at = BinaryCountOffset(hour, minute);
            const unsigned count = static_cast<unsigned>(bytes[at] << 8 | bytes[at + 1]);
            AddSteps((*cells)[CellIndex(date->Day, hour, minute)], count);
            steps += count;
            activeMinutes += count != 0;
        }
    }
    // The career counts the minutes with steps, a running mission every minute of the day.
    CountIn(ctx, steps, activeMinutes, kDayMinutes);
    return true;
}
