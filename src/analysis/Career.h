#pragma once

#include <string>

struct Context;
struct WatchState;

// The user's lifetime totals (every step collected and the active minutes), the distance and
// calories they make, and the reset that starts the user afresh.

// The figures as the career page shows them; the distance is in miles in imperial mode.
struct CareerFigures {
    int Steps = 0;
    double Distance = 0.0;
    bool Imperial = false;
    int Minutes = 0;
    double Kcal = 0.0; // 0 while no active minute is counted
};
CareerFigures CareerFiguresOf(const Context& ctx);

// The active time is not shown for the RT7 and K9F watches.
bool CareerTimeShown(const WatchState& watch);

// Every text of the career page.
struct CareerView {
    std::u16string StepsLabel, Steps;       // "Total Steps:", "10000"
    std::u16string DistanceLabel, Distance; // "Total Distance:", "    7.000 km" or "... miles"
    std::u16string TimeLabel, Time;         // "Total Time:", "1 Days 1 Hours 5 Mintues"
    std::u16string KcalLabel, Kcal;         // "Total KCal:", "  435.120 kcal"
    std::u16string ResetText;               // "Reset/Zero"
    bool TimeShown = true;
};
CareerView CareerViewOf(Context& ctx);

// Starts the user afresh, after asking unless AutoConfirm is on: the totals become 0 (in memory
// and in the settings file), the report is marked for reading again, the activity log and every
// Pedo month file are deleted (Step files stay), and an RT7 or K9F watch is told to clear its
// own data, through its open device or else its drive letter. Files that cannot be deleted and
// totals that cannot be written are told to the user; the rest of the reset goes on. False when
// the user said No.
bool ResetCareer(Context& ctx);
