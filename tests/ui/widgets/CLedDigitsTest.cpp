/*
 * Checks CLedDigits, which paints text as segment-style characters. Static helpers give the
 * segment thickness, segment length and starting x for a height, width and character count.
 * Painting is checked pixel by pixel on a grabbed image, using positions derived from those
 * helpers. Each test renders its own widget of a given size and text, so no state passes between
 * tests.
 */
#include "ui/widgets/CLedDigits.h"
#include "ui/QtApp.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Pure green, the colour a lit segment is expected to have when none is set.
const QColor kSegment(0, 255, 0);

class CLedDigitsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // grab paints the widget without it being shown.
    QImage Render(QSize size, const QString& text) {
        CLedDigits digits;
        digits.resize(size);
        digits.SetText(text);
        return digits.grab().toImage();
    }
};

// A pixel to probe, whether it should be lit, and a label for failures.
struct Spot {
    int x, y;
    bool lit;
    const char* what;
};

TEST_F(CLedDigitsTest, HundredPixelsHighHasThicknessSevenAndLengthThirty) {
    EXPECT_EQ(CLedDigits::Thickness(100), 7);
    EXPECT_EQ(CLedDigits::SegmentLength(100), 30);
    // Every character counts 3t + L = 51 wide for the start, though the colon advances 37.
    EXPECT_EQ(CLedDigits::StartX(300, 100, 5), (300 - 255) / 2);
}

TEST_F(CLedDigitsTest, TenTwentySevenLightsTheSegmentsWhereTheyBelong) {
    // t = 7, L = 30, y = 1; characters start at x = 22 ("1"), 73 ("0"), 124 (":"),
    // 161 ("0": after a colon the step is t + L) and 212 ("7").
    QImage image = Render(QSize(300, 100), "10:07");
    const Spot spots[] = {
        {59, 30, true, "1: upper right at x + t + L"},
        {59, 75, true, "1: lower right"},
        {37, 8, false, "1: no top"},
        {95, 8, true, "0: top at y + t"},
        {80, 30, true, "0: upper left at x + t"},
        {110, 75, true, "0: lower right"},
        {95, 96, true, "0: bottom at y + 5t + 2L"},
        {95, 52, false, "0: no middle"},
        {138, 32, true, "colon: upper dot at y + L"},
        {138, 69, true, "colon: lower dot at y + t + 2L"},
        {138, 50, false, "colon: nothing between the dots"},
        {168, 30, true, "second 0 begins t + L after the colon"},
        {198, 30, true, "second 0: upper right"},
        {182, 30, false, "second 0: hollow inside"},
        {235, 8, true, "7: top"},
        {249, 75, true, "7: lower right"},
        {219, 30, false, "7: no upper left"},
        {5, 50, false, "left margin"},
    };
    for (const Spot& spot : spots)
        EXPECT_EQ(image.pixelColor(spot.x, spot.y) == kSegment, spot.lit)
            << spot.what << " at (" << spot.x << ", " << spot.y << ")";
    // The same margin pixel, now checked for the exact background colour.
    EXPECT_EQ(image.pixelColor(5, 50), QColor(0, 0, 0)) << "black background";
}

TEST_F(CLedDigitsTest, TenPixelsHighDrawsOnePixelLines) {
    EXPECT_EQ(CLedDigits::Thickness(10), 1) << "0.7 is raised to 1";
    EXPECT_EQ(CLedDigits::SegmentLength(10), 3);
    // "8" alone in 40 pixels starts at (40 - 6) / 2 = 17.
    QImage image = Render(QSize(40, 10), "8");
    const Spot spots[] = {
        {19, 2, true, "top"},          {18, 4, true, "upper left"}, {21, 4, true, "upper right"},
        {20, 7, true, "middle"},       {19, 4, false, "inside"},    {16, 4, false, "left of it"},
        {23, 4, false, "right of it"},
    };
    for (const Spot& spot : spots)
        EXPECT_EQ(image.pixelColor(spot.x, spot.y) == kSegment, spot.lit)
            << spot.what << " at (" << spot.x << ", " << spot.y << ")";
}

TEST_F(CLedDigitsTest, UnknownCharactersAreSkippedButTakeTheirPlace) {
    // Two characters start at (40 - 12) / 2 = 14; the "1" starts at 20, its right side at 24.
    QImage image = Render(QSize(40, 10), "x1");
    EXPECT_EQ(image.pixelColor(24, 4), kSegment);
    // Every pixel of row 4 left of the "1" must stay unlit, so nothing stands in for the unknown
    // "x".
    for (int x = 0; x < 20; ++x)
        EXPECT_NE(image.pixelColor(x, 4), kSegment) << "nothing drawn for x at " << x;
}

TEST_F(CLedDigitsTest, ColoursCanBeChanged) {
    CLedDigits digits;
    // No text is set, so the lit pixel at (59, 30) comes from what the widget shows by default, at
    // the same place as in the 300 by 100 test.
    digits.resize(300, 100);
    digits.SetBackgroundColor(QColor(0, 0, 80));
    digits.SetSegmentColor(QColor(255, 0, 0));
    QImage image = digits.grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 50), QColor(0, 0, 80));
    EXPECT_EQ(image.pixelColor(59, 30), QColor(255, 0, 0));
}

} // namespace
