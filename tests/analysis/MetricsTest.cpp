/*
 * Checks the unit and calorie arithmetic. A table of calorie cases runs through one parameterized
 * test in both unit modes. Plain tests cover distance, speed, pace, metric and imperial conversion
 * with read-back, clamping of absurd typed values, and unit labels. Calorie cases need a TestWorld
 * context because the result depends on the watch model, weight and step length held there; the
 * other helpers take plain numbers or an AppSettings.
 */
#include "analysis/Metrics.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {

// One calorie case: the context it sets (model, weight in grams, step length in cm), then the
// minutes, speed and steps passed to CalcKcal and the figure expected back.
struct KcalCase {
    const char* name;
    const char* model; // the current watch's model code; "" for no watch
    int weightGrams;
    int stepLengthCm;
    double minutes;
    double speedKmh;
    int steps;
    double kcal;
};

// Without a model, or on K8A, kcal follow the speed band and ignore steps. For 60 kg over an hour,
// 5 km/h gives 304.875, a rate of 1.01625 per kg per km/h; the 8 to 12 band uses 0.8985 and 12 up
// uses 0.75, so the figure drops from 487.7 to 431.28 as 8 km/h is crossed. On RT7 and K9F kcal
// are step cm × weight g × steps × 1.036e-8, so 70 × 60000 × 10000 gives 435.12, whatever the
// duration or speed. A zero or negative duration counts as one minute: 304.875 / 60 = 5.08125.
const KcalCase kKcalCases[] = {
    {"Walking_LowestBand", "", 60000, 70, 60, 5, 0, 304.875},
    {"Running_MiddleBand", "", 60000, 70, 60, 10, 0, 539.1},
    {"Fast_TopBand", "", 60000, 70, 60, 15, 0, 675},
    {"JustBelow8Kmh_LowestBand", "", 60000, 70, 60, 7.999, 0, 487.739025},
    {"Exactly8Kmh_MiddleBand", "", 60000, 70, 60, 8, 0, 431.28},
    {"Exactly12Kmh_TopBand", "", 60000, 70, 60, 12, 0, 540},
    {"NoDuration_OneMinute", "", 60000, 70, 0, 5, 0, 5.08125},
    {"NegativeDuration_OneMinute", "", 60000, 70, -30, 5, 0, 5.08125},
    {"BandRule_IgnoresSteps", "", 60000, 70, 60, 5, 99999, 304.875},
    {"K8A_BandRule", "K8A", 60000, 70, 60, 5, 10000, 304.875},
    {"RT7_ByDistance", "RT7", 60000, 70, 60, 5, 10000, 435.12},
    {"K9F_ByDistance_AnyDurationOrSpeed", "K9F", 60000, 70, 0, 20, 10000, 435.12},
    {"RT7_NoStepLength", "RT7", 60000, 0, 60, 5, 10000, 0},
    {"NoWeight", "", 0, 70, 60, 5, 10000, 0},
    {"RT7_StepsNearIntLimit", "RT7", 60000, 70, 60, 5, INT_MAX,
     70.0 * 60000 * 2147483647.0 * 1.036e-8},
};

class KcalTest : public ::testing::TestWithParam<KcalCase> {};

// Unit mode must not change the figure. The tolerance is 1e-9 of the expected value plus one, so
// the huge INT_MAX row is compared at its own scale and the zero rows still get a small margin.
TEST_P(KcalTest, GivesTheSameFigureInMetricAndImperialMode) {
    const KcalCase& c = GetParam();
    TestWorld world;
    Context& ctx = world.ctx;
    ctx.watch.ModelCode = c.model;
    ctx.appSettings.Weight_g = c.weightGrams;
    ctx.appSettings.StepSize = c.stepLengthCm;

    for (int unitMode : {0, 1}) {
        ctx.appSettings.UnitMode = unitMode;
        EXPECT_NEAR(CalcKcal(ctx, c.minutes, c.speedKmh, c.steps), c.kcal, 1e-9 * (1 + c.kcal))
            << "unit mode " << unitMode;
    }
}

INSTANTIATE_TEST_SUITE_P(Metrics, KcalTest, ::testing::ValuesIn(kKcalCases), CaseName());

// Distance is step cm × steps: 70 × 10000 = 7000 m. Miles and km convert in the ratio 5:8. Speed
// is metres over minutes, and 0, -4 or 0.5 minutes all count as one, so 100 m gives 6 km/h.
// CountedSpeedKmh gives 0 for zero counted minutes instead of dividing by them, and 7 km over 84
// minutes is 5 km/h. StepsPerSecond also takes zero minutes as one: 600 steps over 60 s is 10.
TEST(MetricsTest, DistanceSpeedAndPaceFromStepsAndMinutes) {
    EXPECT_DOUBLE_EQ(DistanceMetres(70, 10000), 7000);
    EXPECT_DOUBLE_EQ(DistanceKm(70, 10000), 7);
    // The expected value is formed in double, so the step count times step length must not be
    // multiplied as int.
    EXPECT_DOUBLE_EQ(DistanceKm(80, INT_MAX), 80 * 2147483647.0 * 0.00001) << "no overflow";
    EXPECT_DOUBLE_EQ(MilesFromKm(8), 5);
    EXPECT_DOUBLE_EQ(KmFromMiles(5), 8);

    EXPECT_DOUBLE_EQ(SpeedKmh(5000, 60), 5);
    EXPECT_DOUBLE_EQ(SpeedKmh(100, 0), 6) << "no duration counts as one minute";
    EXPECT_DOUBLE_EQ(SpeedKmh(100, -4), 6);
    EXPECT_DOUBLE_EQ(SpeedKmh(100, 0.5), 6);
    EXPECT_DOUBLE_EQ(CountedSpeedKmh(70, 10000, 84), 5);
    EXPECT_DOUBLE_EQ(CountedSpeedKmh(70, 10000, 0), 0) << "nothing counted, nothing shown";

    EXPECT_DOUBLE_EQ(StepsPerSecond(600, 10), 1);
    EXPECT_DOUBLE_EQ(StepsPerSecond(600, 0), 10);
}

// Distances are kept in kilometres and shown in miles only when UnitMode is 1. A typed 5 is stored
// as 8 and shows again as "5.000", while metric shows the same stored value as "8.000". 1000 steps
// of 80 cm are 0.8 km, shown as 0.5 mile.
TEST(MetricsTest, ImperialModeShowsMilesButStoresKilometres) {
    AppSettings metric;
    AppSettings imperial;
    imperial.UnitMode = 1;

    EXPECT_DOUBLE_EQ(DistanceShown(metric, 8), 8);
    EXPECT_DOUBLE_EQ(DistanceShown(imperial, 8), 5);
    EXPECT_DOUBLE_EQ(SpeedShown(imperial, 8), 5);
    EXPECT_DOUBLE_EQ(DistanceShown(imperial, DistanceKm(80, 1000)), 0.5);

    double stored = DistanceTargetKm(imperial, 5);
    EXPECT_DOUBLE_EQ(stored, 8) << "5 miles typed";
    EXPECT_EQ(DistanceTargetText(imperial, stored), "5.000");
    EXPECT_EQ(DistanceTargetText(metric, stored), "8.000");
    EXPECT_DOUBLE_EQ(DistanceTargetKm(metric, 5), 5);
}

// Height goes through whole feet and inches and must read back to the same centimetres for these
// heights. Step length does not: 70 cm shows as 27 in, but 27 in reads back as 71 cm, which still
// shows as 27 in.
TEST(MetricsTest, HeightAndStepLengthShowInImperialUnitsAndReadBackUnchanged) {
    struct {
        int cm, feet, inches;
    } heights[] = {{170, 5, 7}, {180, 5, 11}, {0, 0, 0}};
    for (auto h : heights) {
        FeetInches shown = HeightFeetInches(h.cm);
        EXPECT_EQ(shown.Feet, h.feet) << h.cm << " cm";
        EXPECT_EQ(shown.Inches, h.inches) << h.cm << " cm";
        EXPECT_EQ(HeightCmFromFeetInches(shown.Feet, shown.Inches), h.cm);
    }

    EXPECT_EQ(StepLengthInches(70), 27);
    EXPECT_EQ(StepLengthCmFromInches(27), 71);
    EXPECT_EQ(StepLengthInches(75), 29);
    EXPECT_EQ(StepLengthCmFromInches(29), 76) << "reads back as a length that shows the same";
    EXPECT_EQ(StepLengthInches(76), 29);
}

// Typed weight arrives as a float, so 70.1 kg becomes 70099 g and still shows as "70.1". Pounds do
// not return the same grams either: 132.2 lb gives 60018 g, not 60000.
TEST(MetricsTest, WeightShowsWithOneDecimalAndTypedWeightIsReadInSinglePrecision) {
    EXPECT_EQ(PoundsText(60000), "132.2");
    EXPECT_EQ(PoundsText(65000), "143.2");
    EXPECT_EQ(GramsFromPounds(132.2f), 60018);
    EXPECT_EQ(GramsFromPounds(143.2f), 65012);

    EXPECT_EQ(KilogramsText(65000), "65.0");
    EXPECT_EQ(GramsFromKilograms(70.1f), 70099) << "70.1 in single precision is just below";
    EXPECT_EQ(KilogramsText(70099), "70.1");
}

// Results beyond int clamp to INT_MAX or INT_MIN on the side of the value, and NaN gives 0 grams.
TEST(MetricsTest, AnAbsurdTypedValueIsClampedNotOverflowed) {
    EXPECT_EQ(GramsFromKilograms(1e30f), INT_MAX);
    EXPECT_EQ(GramsFromPounds(-1e30f), INT_MIN);
    EXPECT_EQ(GramsFromKilograms(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(HeightCmFromFeetInches(INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(StepLengthCmFromInches(INT_MIN), INT_MIN);
}

// The default context is metric; in imperial mode the label is "Mile", and with Language 3 it
// becomes "mi".
TEST(MetricsTest, UnitLabelsFollowTheUnitModeAndLanguage) {
    TestWorld world;
    Context& ctx = world.ctx;
    EXPECT_EQ(std::u16string(DistanceUnitLabel(ctx)), u"Km");
    EXPECT_EQ(std::u16string(CalorieColumnLabel(ctx)), u"Calorie(KCal)");
    ctx.appSettings.UnitMode = 1;
    EXPECT_EQ(std::u16string(DistanceUnitLabel(ctx)), u"Mile");
    ctx.appSettings.Language = 3;
    EXPECT_EQ(std::u16string(DistanceUnitLabel(ctx)), u"mi");
}

} // namespace
