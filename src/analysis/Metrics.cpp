/*
 * Turns step counts and the stored metric settings into distances, speeds, calories and the unit
 * texts pages show, converting to miles or pounds only at the edges through IsImperial. Every
 * real-to-integer step goes through TruncateToInt, so out-of-range or NaN values clamp instead of
 * overflowing. CalcKcal picks between the distance rule and the speed-band rule by the current
 * watch's model, and the career and mission figures reach it through CountedSpeedKmh.
 */
#include "analysis/Metrics.h"

#include "app/Context.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace {

constexpr double kFeetPerCm = 0.032808398950131226;
constexpr double kInchesPerCm = 0.39370078740157477;
constexpr double kCmPerInch = 2.54;
constexpr double kPoundsPerGram = 0.0022026431718061676; // 454 g to the pound
constexpr double kGramsPerPound = 454.0;

// Calories by distance: 1.036 kcal per kilogram per kilometre, for centimetres and grams.
constexpr double kKcalPerCmGramStep = 0.00000001036;

// Bands are tried in array order and the first whose BelowKmh exceeds the speed is used; the last
// bound is infinity, so any speed finds one.
struct SpeedBand {
    double BelowKmh; // the band holds speeds below this
    double Coefficient;
    double ReferenceKmh;
};
constexpr SpeedBand kSpeedBands[] = {
    {8.0, 0.1355, 8.0},
    {12.0, 0.1797, 12.0},
    {std::numeric_limits<double>::infinity(), 0.1875, 15.0},
};

// A duration below one minute counts as one.
double AtLeastOneMinute(double minutes) {
    return std::max(minutes, 1.0);
}

std::string Fixed(double value, int decimals) {
    // A failed conversion gives the text "0" rather than a partial number.
    char text[400];
    auto [end, ec] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

} // namespace

int TruncateToInt(double value) {
    if (std::isnan(value))
        return 0;
    // Converting a double outside the int range to int is undefined, so both bounds are checked
    // before the cast.
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(value);
}

bool IsImperial(const AppSettings& settings) {
    return settings.UnitMode == 1;
}

double DistanceMetres(int stepLengthCm, int steps) {
    // For example, 70 cm times 10,000 steps gives 7,000 m; DistanceKm gives 7.0 km from the same
    // inputs.
    return static_cast<double>(stepLengthCm) * static_cast<double>(steps) * 0.01;
}

double DistanceKm(int stepLengthCm, int steps) {
    return static_cast<double>(stepLengthCm) * static_cast<double>(steps) * 0.00001;
}

double MilesFromKm(double km) {
    return km * kMilesPerKm;
}

double KmFromMiles(double miles) {
    return miles * kKmPerMile;
}

double DistanceShown(const AppSettings& settings, double km) {
    return IsImperial(settings) ? MilesFromKm(km) : km;
}

double SpeedKmh(double metres, double minutes) {
    return metres * 0.06 / AtLeastOneMinute(minutes);
}

double CountedSpeedKmh(int stepLengthCm, int steps, double minutes) {
    // The negated test also sends NaN minutes to 0.
    if (!(minutes > 0.0))
        return 0.0;
    // The step length times the steps, divided by 100,000, gives km; dividing that by minutes/60
    // gives km/h, hence the single factor 0.0006.
    return static_cast<double>(stepLengthCm) * static_cast<double>(steps) * 0.0006 / minutes;
}

double MphFromKmh(double kmh) {
    return kmh / kKmPerMile;
}

double SpeedShown(const AppSettings& settings, double kmh) {
    return IsImperial(settings) ? MphFromKmh(kmh) : kmh;
}

double StepsPerSecond(int steps, double minutes) {
    return static_cast<double>(steps) / 60.0 / AtLeastOneMinute(minutes);
}

bool UsesDistanceCalorieRule(const WatchState& watch) {
    return IsModel(watch, "RT7") || IsModel(watch, "K9F");
}

double KcalByDistance(int stepLengthCm, int weightGrams, int steps) {
    return static_cast<double>(stepLengthCm) * static_cast<double>(weightGrams) *
           static_cast<double>(steps) * kKcalPerCmGramStep;
}

double KcalBySpeedBand(int weightGrams, double minutes, double speedKmh) {
    // NaN minutes fail this test too and count as one.
    if (!(minutes > 0.0))
        minutes = 1.0;
    const SpeedBand* band = &kSpeedBands[0];
    // A NaN speed is never below a bound, so it walks to the last band. Example: 10 km/h skips the
    // 8 band and stops at 12; 70,000 g for 30 minutes gives 70000 × 0.1797 × 30 × 10 / 12 × 0.001
    // = 314.475 kcal.
    while (!(speedKmh < band->BelowKmh) && band + 1 != std::end(kSpeedBands))
        ++band;
    return static_cast<double>(weightGrams) * band->Coefficient * minutes * speedKmh /
           band->ReferenceKmh * 0.001;
}

double CalcKcal(const Context& ctx, double minutes, double speedKmh, int steps) {
    const AppSettings& s = ctx.appSettings;
    if (UsesDistanceCalorieRule(ctx.watch))
        return KcalByDistance(s.StepSize, s.Weight_g, steps);
    return KcalBySpeedBand(s.Weight_g, minutes, speedKmh);
}

FeetInches HeightFeetInches(int heightCm) {
    // Example: 170 cm pads to 172.53, giving 5 feet and 67 % 12 = 7 inches; 5 ft 7 in reads back
    // as 67 × 2.54 = 170.18, truncated to 170.
    double padded = static_cast<double>(heightCm) + 2.53;
    return {TruncateToInt(padded * kFeetPerCm), TruncateToInt(padded * kInchesPerCm) % 12};
}

int HeightCmFromFeetInches(int feet, int inches) {
    return TruncateToInt((static_cast<double>(feet) * 12.0 + static_cast<double>(inches)) *
                         kCmPerInch);
}

std::string PoundsText(int weightGrams) {
    return Fixed(static_cast<double>(weightGrams) * kPoundsPerGram, 1);
}

std::string KilogramsText(int weightGrams) {
    return Fixed(static_cast<double>(weightGrams) * 0.001, 1);
}

int GramsFromPounds(float pounds) {
    return TruncateToInt(static_cast<double>(pounds) * kGramsPerPound);
}

int GramsFromKilograms(float kilograms) {
    return TruncateToInt(static_cast<double>(kilograms) * 1000.0);
}

int StepLengthInches(int stepLengthCm) {
    return TruncateToInt(static_cast<double>(stepLengthCm) * kInchesPerCm);
}

int StepLengthCmFromInches(int inches) {
    // Example: 70 cm shows as 27 inches; 27 × 2.54 + 2.5 = 71.08 gives 71 cm, which also shows as
    // 27.
    return TruncateToInt(static_cast<double>(inches) * kCmPerInch + 2.5);
}

double DistanceTargetKm(const AppSettings& settings, double typed) {
    return IsImperial(settings) ? KmFromMiles(typed) : typed;
}

std::string DistanceTargetText(const AppSettings& settings, double km) {
    return Fixed(DistanceShown(settings, km), 3);
}

const char16_t* DistanceUnitLabel(Context& ctx) {
    return GetMsg(ctx, IsImperial(ctx.appSettings) ? 138 : 142);
}

const char16_t* CalorieColumnLabel(Context& ctx) {
    return GetMsg(ctx, 19);
}
