/*
 * Tests the text progress bar by rendering it onto a magenta image and counting pixels of four
 * distinct colours, so each painted region can be told apart from what the bar left unpainted.
 * Before each test the fixture sets a 200 by 20 size, an unsmoothed 14-pixel font and the four
 * colours. Render and Count then check the filled width, where the text lands and which colour it
 * takes. One test shows the widget and reads a paint counter through a subclass, to check that
 * only a visible change repaints.
 */
#include "ui/widgets/CTextProgressCtrl.h"
#include "ui/QtApp.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor kBar(0, 0, 200);
const QColor kEmpty(255, 255, 255);
const QColor kTextOverEmpty(255, 0, 0);
const QColor kTextOverBar(255, 255, 0);

// Counts the paints the bar makes.
class CountedBar : public CTextProgressCtrl {
public:
    // Reads paintCount_, which the base bar keeps, so a test can compare paint counts before and
    // after a call.
    int Paints() const { return paintCount_; }
};

class CTextProgressCtrlTest : public ::testing::Test {
protected:
    // Widgets need the application object, so it is created once for the suite before any fixture
    // builds its bar.
    static void SetUpTestSuite() { TestApplication(); }

    void SetUp() override {
        bar.resize(200, 20);
        // Letters without smoothed edges, so each pixel has exactly one of the colours.
        QFont font = bar.font();
        font.setPixelSize(14);
        font.setStyleStrategy(QFont::NoAntialias);
        bar.setFont(font);
        bar.SetBarColor(kBar);
        bar.SetBackgroundColor(kEmpty);
        bar.SetTextColor(kTextOverEmpty);
        bar.SetTextOverBarColor(kTextOverBar);
    }

    // The bar drawn over a magenta canvas, so what it leaves unpainted shows.
    QImage Render() {
        QImage image(bar.size(), QImage::Format_ARGB32);
        // Magenta is none of the four test colours, so any magenta pixel left after rendering is
        // one the bar did not paint.
        image.fill(Qt::magenta);
        bar.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    }

    // How many pixels of `colour` lie in columns [from, to).
    static int Count(const QImage& image, const QColor& colour, int from, int to) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = from; x < to; ++x)
                count += image.pixelColor(x, y) == colour;
        return count;
    }

    CountedBar bar;
};

TEST_F(CTextProgressCtrlTest, AQuarterFillsFiftyOfTwoHundredPixelsAndShowsTheFigure) {
    // With the range 0 to 100, 25 fills 200 * 25 / 100 = 50 columns: columns 0 to 49 take the bar
    // colour and 50 onward stay empty.
    bar.SetPos(25);
    EXPECT_EQ(bar.ShownText(), "25%");
    QImage image = Render();
    EXPECT_EQ(image.pixelColor(0, 0), kBar);
    EXPECT_EQ(image.pixelColor(49, 0), kBar);
    EXPECT_EQ(image.pixelColor(50, 0), kEmpty);
    EXPECT_EQ(image.pixelColor(199, 19), kEmpty);
    EXPECT_EQ(Count(image, Qt::magenta, 0, 200), 0) << "the whole bar is painted";
    // The text sits in the middle, over the empty part only.
    EXPECT_GT(Count(image, kTextOverEmpty, 80, 120), 10);
    EXPECT_EQ(Count(image, kTextOverEmpty, 0, 50), 0);
    EXPECT_EQ(Count(image, kTextOverBar, 0, 200), 0);
}

TEST_F(CTextProgressCtrlTest, TextOverTheSplitTakesTheOtherPartsColour) {
    // At 50 the split falls at column 100, under the middle of the text, so text left of it must
    // take the over-bar colour and text right of it the over-empty colour.
    bar.SetPos(50);
    bar.SetText("40 % Compeleted");
    EXPECT_EQ(bar.ShownText(), "40 % Compeleted") << "the bar's own text, not the figure";
    QImage image = Render();
    EXPECT_GT(Count(image, kTextOverBar, 0, 100), 10);
    EXPECT_GT(Count(image, kTextOverEmpty, 100, 200), 10);
    EXPECT_EQ(Count(image, kTextOverBar, 100, 200), 0);
    EXPECT_EQ(Count(image, kTextOverEmpty, 0, 100), 0);

    bar.ShowText(false);
    image = Render();
    // With the text hidden, every one of the 100 by 20 filled pixels is plain bar colour.
    EXPECT_EQ(Count(image, kBar, 0, 100), 100 * 20) << "no text at all";
}

TEST_F(CTextProgressCtrlTest, SetPosReturnsThePreviousPositionAndRepaintsOnlyOnAChange) {
    bar.show();
    QApplication::processEvents();
    const int before = bar.Paints();
    // The first call returns the starting position 0 and the second returns 25. The second changes
    // nothing, so processing events afterwards yields exactly one paint.
    EXPECT_EQ(bar.SetPos(25), 0);
    EXPECT_EQ(bar.SetPos(25), 25);
    QApplication::processEvents();
    EXPECT_EQ(bar.Paints(), before + 1);

    bar.SetRange(0, 1000);
    QApplication::processEvents();
    // Counting restarts after the range change, so its own repaint is not charged to the two
    // SetPos calls.
    const int afterRange = bar.Paints();
    bar.SetPos(250);
    bar.SetPos(252); // 25.2 % fills the same 50 pixels as 25 %
    QApplication::processEvents();
    EXPECT_EQ(bar.Paints(), afterRange + 1);
}

TEST_F(CTextProgressCtrlTest, AnEmptyRangePaintsNothing) {
    // A zero-width range leaves nothing to divide by, and the whole 200 by 20 area stays magenta:
    // not even the empty part is drawn.
    bar.SetRange(100, 100);
    bar.SetPos(100);
    QImage image = Render();
    EXPECT_EQ(Count(image, Qt::magenta, 0, 200), 200 * 20);
}

TEST_F(CTextProgressCtrlTest, APositionOutsideTheRangeStaysInsideTheBar) {
    // 150 is clamped to the maximum 100, filling all 200 columns; -20 is clamped to 0, which fills
    // nothing and shows 0%.
    bar.SetPos(150);
    EXPECT_EQ(bar.Pos(), 100);
    EXPECT_EQ(bar.FilledWidth(), 200);
    bar.SetPos(-20);
    EXPECT_EQ(bar.FilledWidth(), 0);
    EXPECT_EQ(bar.ShownText(), "0%");
}

} // namespace
