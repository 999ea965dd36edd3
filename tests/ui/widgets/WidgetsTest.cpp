/*
 * Tests several custom widgets by grabbing or rendering them into images and checking single
 * pixels or colour counts. A red picture with one blue top-left pixel shows where each copy of a
 * page background lands in tile, centre and stretch modes. Other tests cover the brush cut from
 * the picture under a child control, colour and solid labels, label fonts, and a picture button
 * that draws its picture clipped to a set size.
 */
#include "ui/QtApp.h"
#include "ui/pages/CPageDlg.h"
#include "ui/widgets/CColorStatic.h"
#include "ui/widgets/CHoverButton2.h"
#include "ui/widgets/CSolidStatic.h"
#include "ui/widgets/MakeControlBrush.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 160, 0);

class WidgetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // A red picture with a blue top-left pixel, to find where each copy lands.
    static QPixmap Marked(QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(kRed);
        image.setPixelColor(0, 0, kBlue);
        return QPixmap::fromImage(image);
    }

    // Counts the pixels of exactly this colour over the whole image.
    static int Count(const QImage& image, const QColor& colour) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == colour;
        return count;
    }
};

TEST_F(WidgetsTest, PageBackgroundTilesCentresOrStretches) {
    CPageDlg page;
    page.resize(25, 25);
    page.SetBackground(Marked(QSize(10, 10)));

    QImage tiled = page.grab().toImage();
    // A 10-pixel picture on a 25-pixel page starts copies at 0, 10 and 20 each way, so 3 by 3
    // gives 9 blue pixels, the last at (20, 20), while (24, 24) lies in that copy's red.
    EXPECT_EQ(Count(tiled, kBlue), 9) << "a copy every 10 pixels, right and down";
    EXPECT_EQ(tiled.pixelColor(20, 20), kBlue);
    EXPECT_EQ(tiled.pixelColor(24, 24), kRed);

    page.SetBackgroundMode(CPageDlg::Centre);
    QImage centred = page.grab().toImage();
    EXPECT_EQ(centred.pixelColor(7, 7), kBlue) << "(25 - 10) / 2";
    // One centred 10 by 10 copy has 99 red pixels besides its blue one, so a second red copy
    // anywhere would raise the count.
    EXPECT_EQ(Count(centred, kRed) + 1, 100);

    page.SetBackgroundMode(CPageDlg::Stretch);
    QImage stretched = page.grab().toImage();
    // Stretched to 25 by 25, the blue pixel grows only at the top-left, so the far corners stay
    // red.
    EXPECT_EQ(stretched.pixelColor(24, 24), kRed);
    EXPECT_EQ(stretched.pixelColor(0, 24), kRed);

    // 7 matches no mode, so the Stretch set before stays.
    page.SetBackgroundMode(7);
    EXPECT_EQ(page.BackgroundModeValue(), CPageDlg::Stretch) << "an unknown mode is ignored";
}

TEST_F(WidgetsTest, ALargerPictureCentredStartsAtTheCorner) {
    CPageDlg page;
    page.resize(25, 25);
    page.SetBackground(Marked(QSize(30, 20)));
    page.SetBackgroundMode(CPageDlg::Centre);
    QImage image = page.grab().toImage();
    // The picture is 30 wide against 25, so x starts at 0; it is 20 high, so y is (25 - 20) / 2 =
    // 2.
    EXPECT_EQ(image.pixelColor(0, 2), kBlue) << "x at 0 where the picture is wider";
}

TEST_F(WidgetsTest, AnUnknownPictureLeavesThePagePlain) {
    CPageDlg page;
    page.resize(25, 25);
    // 99999 names no known picture, so the background stays null and all 25 * 25 pixels show the
    // page's window colour.
    page.LoadBackground(99999);
    EXPECT_TRUE(page.Background().isNull());
    QImage image = page.grab().toImage();
    EXPECT_EQ(Count(image, page.palette().color(QPalette::Window)), 25 * 25);
}

TEST_F(WidgetsTest, ControlBrushIsThePictureUnderTheControl) {
    CPageDlg page;
    page.resize(50, 50);
    QWidget* box = new QWidget(&page);
    // The name "1284" is the number looked up below; 1286, which no child carries, yields no
    // brush.
    box->setObjectName("1284");
    box->setGeometry(5, 6, 4, 3);
    QImage picture(50, 50, QImage::Format_RGB32);
    // Each pixel's red is its x and its green its y, so a texture pixel's colour tells where in
    // the picture it came from.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            picture.setPixelColor(x, y, QColor(x, y, 0));

    QBrush brush = MakeControlBrush(page, 1284, QPixmap::fromImage(picture));
    QImage texture = brush.texture().toImage();
    ASSERT_EQ(texture.size(), QSize(4, 3));
    // The box sits at (5, 6) and is 4 by 3, so the texture's corners are picture pixels (5, 6) and
    // (8, 8).
    EXPECT_EQ(texture.pixelColor(0, 0), QColor(5, 6, 0));
    EXPECT_EQ(texture.pixelColor(3, 2), QColor(8, 8, 0));
    EXPECT_EQ(MakeControlBrush(page, 1286, QPixmap::fromImage(picture)).style(), Qt::NoBrush);
}

TEST_F(WidgetsTest, ColourLabelIsTransparentUntilItGetsABackgroundColour) {
    QWidget parent;
    parent.resize(120, 30);
    // The parent fills itself green, so green showing through the label means the label painted
    // nothing there.
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, kGreen);
    parent.setPalette(palette);
    auto* label = new CColorStatic("MMMM", &parent);
    label->setGeometry(0, 0, 120, 30);
    label->SetTextColor(kBlue);

    EXPECT_FALSE(label->IsOpaque());
    QImage clear = parent.grab().toImage();
    EXPECT_GT(Count(clear, kBlue), 0) << "the text is drawn";
    EXPECT_EQ(Count(clear, kRed), 0);
    // The bottom-right corner lies past the text, so it keeps the parent's green.
    EXPECT_EQ(clear.pixelColor(119, 29), kGreen);

    label->SetBackgroundColor(kRed);
    EXPECT_TRUE(label->IsOpaque());
    QImage filled = parent.grab().toImage();
    EXPECT_GT(Count(filled, kRed), 20) << "filled behind the text";
    // Even with a red background the label fills only behind its text, leaving that corner green.
    EXPECT_EQ(filled.pixelColor(119, 29), kGreen) << "but only behind the text";
}

TEST_F(WidgetsTest, SolidLabelIsAlwaysFilledBehindItsText) {
    CSolidStatic label("MMMM");
    EXPECT_TRUE(label.IsOpaque());
    // Without a colour of its own the solid label uses the palette's button colour.
    EXPECT_EQ(label.BackgroundColor(), label.palette().color(QPalette::Button));
    label.SetBackgroundColor(QColor(0, 0, 0));
    EXPECT_TRUE(label.IsOpaque()) << "black too";
}

TEST_F(WidgetsTest, LabelFontsTakeFaceSizeAndWeight) {
    CColorStatic label("12:30");
    label.SetBold(true);
    label.SetFont("Arial", 12);
    QFont font = label.OwnFont();
    EXPECT_EQ(font.family(), "Arial");
    // Points become pixels at the label's vertical DPI; adding 36, half of 72, rounds to nearest,
    // so 12 points at 96 DPI give (1152 + 36) / 72 = 16.
    EXPECT_EQ(font.pixelSize(), (12 * label.logicalDpiY() + 36) / 72);
    EXPECT_EQ(font.weight(), QFont::Bold);
    label.SetFont(QString(40, 'x'), 9);
    EXPECT_EQ(label.OwnFont().family().size(), 31) << "a face name has at most 31 characters";
}

TEST_F(WidgetsTest, PictureButtonDrawsItsPictureCutToTheDrawSize) {
    CHoverButton2 button;
    button.resize(40, 40);
    // The picture is 50 by 50 but drawn without scaling into a 20 by 20 area, so blue stays at (0,
    // 0), red reaches (19, 19) and (25, 25) keeps the green fill.
    button.SetPicture(Marked(QSize(50, 50)));
    button.SetDrawSize(QSize(20, 20));
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(kGreen);
    button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(image.pixelColor(0, 0), kBlue) << "unscaled from the top-left corner";
    EXPECT_EQ(image.pixelColor(19, 19), kRed);
    EXPECT_EQ(image.pixelColor(25, 25), kGreen);
}

} // namespace
