#pragma once

#include <string>

struct Context;
struct AppSettings;
struct WatchState;

// Every figure derived from step counts comes from here, so that the same data gives the same
// figure on every page, in the log and in the exports. Stored values are metric; imperial units
// exist only on screen and where the user types. All arithmetic is in double, integers are
// converted before they are multiplied, and a real becomes an integer by truncation toward zero
// (clamped to the int range, so no typed value can overflow).

inline constexpr double kKmPerMile = 1.6;
inline constexpr double kMilesPerKm = 0.625;

// A real truncated toward zero; beyond the int range it is clamped, and NaN gives 0.
int TruncateToInt(double value);

// True in imperial mode (UnitMode 1); stored values stay metric either way.
bool IsImperial(const AppSettings& settings);

// --- Distance ---

double DistanceMetres(int stepLengthCm, int steps);
double DistanceKm(int stepLengthCm, int steps);
double MilesFromKm(double km); // 1.6 km to the mile
double KmFromMiles(double miles);
// Kilometres, or miles in imperial mode: the figure a page shows.
double DistanceShown(const AppSettings& settings, double km);

// --- Speed and pace ---

// From a distance and a duration in minutes; a duration below 1 counts as one minute.
double SpeedKmh(double metres, double minutes);
// The career and mission form, from counted steps and counted active minutes. The caller shows
// 0 when no minute was counted; this gives 0 then too instead of dividing by zero.
double CountedSpeedKmh(int stepLengthCm, int steps, double minutes);
double MphFromKmh(double kmh);
// Km/h, or miles per hour in imperial mode.
double SpeedShown(const AppSettings& settings, double kmh);
// A duration below 1 counts as one minute.
double StepsPerSecond(int steps, double minutes);

// --- Calories ---

// The RT7 and K9F watches count calories by distance walked; every other watch, and no watch,
// by time and speed band.
bool UsesDistanceCalorieRule(const WatchState& watch);
// 1.036 kcal per kilogram of body weight per kilometre.
double KcalByDistance(int stepLengthCm, int weightGrams, int steps);
// By weight, time and speed band (below 8, 8 up to 12, 12 and more km/h); minutes not above 0
// count as one.
double KcalBySpeedBand(int weightGrams, double minutes, double speedKmh);

// Kilocalories for `minutes` of walking at `speedKmh` (always km/h) and `steps`: by weight and
// distance for the RT7 and K9F models of the current watch, else by weight, time and speed band.
double CalcKcal(const Context& ctx, double minutes, double speedKmh, int steps);

// --- Showing and entering personal values ---

struct FeetInches {
    int Feet = 0;
    int Inches = 0;
};
// 2.53 cm is added first so that a stored height shows and reads back unchanged.
FeetInches HeightFeetInches(int heightCm);
int HeightCmFromFeetInches(int feet, int inches);

// 454 g to the pound; both shown with one decimal ("%.1f").
std::string PoundsText(int weightGrams);
std::string KilogramsText(int weightGrams);
// A typed weight is read as a single-precision number, then widened before it is scaled: 70.1 kg
// gives 70,099 g.
int GramsFromPounds(float pounds);
int GramsFromKilograms(float kilograms);

int StepLengthInches(int stepLengthCm);
// 2.5 cm is added so that a shown step length reads back as one that shows the same.
int StepLengthCmFromInches(int inches);

// A distance target as typed (miles in imperial mode) in kilometres, as stored.
double DistanceTargetKm(const AppSettings& settings, double typed);
// A stored distance target as shown: "%.3f" of kilometres, or of miles in imperial mode.
std::string DistanceTargetText(const AppSettings& settings, double km);

// --- Unit labels ---

// "Km" (message 142) or "Mile" (message 138) by unit mode; fills "Distance(%s)", "Speed(%s/H)"
// and "Target Distance(%s)".
const char16_t* DistanceUnitLabel(Context& ctx);
// "Calorie(KCal)" (message 19), the header of calorie columns.
const char16_t* CalorieColumnLabel(Context& ctx);
