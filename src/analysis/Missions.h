#pragma once

#include "app/AppSettings.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Context;
struct WatchState;

// The two goals the user follows over the coming collections. The collection raises the
// counters of a running mission; this module starts and stops missions, measures them and
// gives every text the mission page shows.

enum class MissionId { A, B };

// The kinds of goal as Mode holds them; the target is in steps, kilometres, hours or kilocalories.
enum MissionKind : int { kStepsGoal = 0, kDistanceGoal = 1, kTimeGoal = 2, kCalorieGoal = 3 };
inline constexpr int kMissionKinds = 4;

// How often the page brings the running times up to date.
inline constexpr unsigned kRunningTimeRefreshMs = 30000;

// A target closer to 0 than this is refused by Run. A stored target that close (only a settings
// file changed by hand holds one) measures as 0 %, so it never counts as completed.
inline constexpr double kSmallestTarget = 0.01;

MissionCounters& MissionOf(AppSettings& settings, MissionId id);
const MissionCounters& MissionOf(const AppSettings& settings, MissionId id);
bool IsMissionKind(int kind);

// --- Measuring ---

// How far the mission has come, in whole percent: truncated toward zero, never above 100, with
// no lower limit (a negative target gives 0 or less). A calorie mission without counted minutes,
// a kind the program does not know and a target too close to 0 give 0. A figure within rounding
// noise of a whole number counts as that number, so a target typed in miles is reached exactly
// when the kilometres are.
int MissionProgress(const Context& ctx, const MissionCounters& mission);
// Running and past 99 %. The mission keeps running, so it stays completed until it is stopped.
bool MissionCompleted(const Context& ctx, const MissionCounters& mission);
// Milliseconds since the start as the 32-bit tick count counts them: across a restart of the
// computer this is the new tick count's distance from the old start, modulo 2^32.
std::uint32_t MissionElapsedMs(Context& ctx, const MissionCounters& mission);

// --- Starting and stopping ---

// The target as stored for a typed text (a decimal number whatever the locale; text that is not
// a number reads as 0): a distance typed in imperial mode is in miles and stored in kilometres.
double MissionTargetFromText(const AppSettings& settings, int kind, std::string_view typed);
// Starts the mission with the typed target: Status 1, the start time now, the kind and target
// given; the counters are kept. A target closer to 0 than kSmallestTarget, or a kind the
// program does not know, changes nothing and gives false. Kind, status, target and start time
// go to the settings file in one replacement; when it cannot be written the user is told and
// the mission runs anyway.
bool StartMission(Context& ctx, MissionId id, int kind, std::string_view typedTarget);
// Stops the mission and clears its target and counters, in memory and in the settings file.
void StopMission(Context& ctx, MissionId id);

// --- Texts of the page ---

// The target as the edit box shows it: "%.3f", in miles for a distance in imperial mode.
std::string MissionTargetText(const AppSettings& settings, const MissionCounters& mission);
// "Mission/Target-A" or "-B".
std::u16string MissionGroupText(Context& ctx, MissionId id);
// The kind buttons: "Steps", "Distances", "Times", "KCals"; empty for an unknown kind.
std::u16string MissionKindText(Context& ctx, int kind);
// "Target Steps", "Target Distance(Km)" or "(Mile)", "Target Time(Hours)",
// "Target Calorie(KCal)"; empty for an unknown kind.
std::u16string MissionTargetLabel(Context& ctx, int kind);
std::u16string MissionRunText(Context& ctx);  // "Start"
std::u16string MissionStopText(Context& ctx); // "Stop"
// "25 % Compeleted".
std::u16string MissionBarText(Context& ctx, int progress);
// "Running 1 Days 2 Hours 3 Minutes".
std::u16string MissionRunningText(Context& ctx, const MissionCounters& mission);
// The time kind is not offered for the RT7 and K9F watches.
bool TimeKindOffered(const WatchState& watch);

// The box that congratulates on a completed mission.
struct MissionAward {
    std::u16string Caption; // "Congraturation !!!"
    std::u16string Text;    // "You had completed the mission-A"
    int PictureKind = 1;    // 1 for A, 2 for B
};
MissionAward MissionAwardFor(Context& ctx, MissionId id);
// The boxes a refresh shows, A before B: one for each completed mission.
std::vector<MissionAward> DueMissionAwards(Context& ctx);

// Everything the page shows of one mission after a refresh.
struct MissionView {
    std::u16string Group;
    std::array<std::u16string, kMissionKinds> KindTexts;
    std::u16string TargetLabel;
    std::string TargetText;
    std::u16string RunText, StopText;
    bool Running = false; // the bar and the running time are shown; Stop enabled, the rest not
    int Progress = 0;
    std::u16string BarText;     // empty while stopped
    std::u16string RunningText; // empty while stopped
    bool Completed = false;
};
MissionView MissionViewOf(Context& ctx, MissionId id);
