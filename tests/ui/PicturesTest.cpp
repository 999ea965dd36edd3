#include "ui/Pictures.h"
#include "support/TestWorld.h"
#include "ui/CMainDlg.h"
#include "ui/DialogUnits.h"
#include "ui/QtApp.h"
#include "ui/pages/CPageDlg.h"
#include "ui/widgets/CPageTabCtrl.h"
#include "ui/widgets/CPictureLabel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <QColor>
#include <QImage>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct PictureCase {
    int number;
    QSize size;
};

const QSize kBackground(680, 440);
const QSize kLanguageName(102, 31);
const QSize kSleepButton(32, 24);

const std::vector<PictureCase> kEveryPicture = {
    {pictures::Icon, {64, 64}},
    {pictures::Watch, {276, 232}},
    {pictures::Career, {240, 180}},
    {pictures::Trophy, {96, 96}},
    {pictures::Rosette, {96, 96}},
    {pictures::QuestionMark, {48, 48}},
    {pictures::MissionBackground, kBackground},
    {pictures::MainBackground, kBackground},
    {pictures::PersonalBackground, kBackground},
    {pictures::CareerBackground, kBackground},
    {pictures::PageBackground, kBackground},
    {pictures::LanguageName[0], kLanguageName},
    {pictures::LanguageName[1], kLanguageName},
    {pictures::LanguageName[2], kLanguageName},
    {pictures::LanguageName[3], kLanguageName},
    {pictures::LanguageName[4], kLanguageName},
    {pictures::LanguageName[5], kLanguageName},
    {pictures::LanguageName[6], kLanguageName},
    {pictures::LanguageName[7], kLanguageName},
    {pictures::SleepStartEarlier, kSleepButton},
    {pictures::SleepStartLater, kSleepButton},
    {pictures::SleepEndEarlier, kSleepButton},
    {pictures::SleepEndLater, kSleepButton},
    {pictures::SleepPreviousDay, kSleepButton},
    {pictures::SleepNextDay, kSleepButton},
};

const int kBackgrounds[] = {pictures::MissionBackground, pictures::MainBackground,
                            pictures::PersonalBackground, pictures::CareerBackground,
                            pictures::PageBackground};

double Linear(double channel) {
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(double red, double green, double blue) {
    return 0.2126 * Linear(red) + 0.7152 * Linear(green) + 0.0722 * Linear(blue);
}

double Contrast(double luminanceA, double luminanceB) {
    return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

// Average colour of a part of an opaque picture, as a luminance.
double AverageLuminance(const QImage& image, QRect area) {
    double red = 0, green = 0, blue = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            QColor c = image.pixelColor(x, y);
            red += c.red();
            green += c.green();
            blue += c.blue();
        }
    double n = double(area.width()) * area.height();
    return Luminance(red / n, green / n, blue / n);
}

int CountPixels(const QImage& image, auto&& test) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// Collects what the SVG renderer complains about while it lives.
class SvgWarnings {
public:
    SvgWarnings() : previous_(qInstallMessageHandler(Collect)) { collected().clear(); }
    ~SvgWarnings() { qInstallMessageHandler(previous_); }
    QString Text() const { return collected().join("\n"); }

private:
    static QStringList& collected() {
        static QStringList messages;
        return messages;
    }
    static void Collect(QtMsgType, const QMessageLogContext& context, const QString& message) {
        if (QString(context.category).startsWith("qt.svg"))
            collected() << message;
    }
    QtMessageHandler previous_;
};

class PicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }
};

TEST_F(PicturesTest, EveryPictureDrawsAtItsOwnSizeWithoutRendererComplaints) {
    SvgWarnings warnings;
    for (const PictureCase& c : kEveryPicture) {
        QImage image = Picture(c.number).toImage();
        EXPECT_EQ(image.size(), c.size) << "picture " << c.number;
        int drawn = CountPixels(image, [](QColor p) { return p.alpha() > 0; });
        EXPECT_GT(drawn, image.width() * image.height() / 4) << "picture " << c.number;
    }
    EXPECT_EQ(warnings.Text(), "");
}

TEST_F(PicturesTest, PicturesOfOneKindAreAllDifferent) {
    for (size_t i = 0; i < kEveryPicture.size(); ++i)
        for (size_t j = i + 1; j < kEveryPicture.size(); ++j) {
            if (kEveryPicture[i].size != kEveryPicture[j].size)
                continue;
            EXPECT_NE(Picture(kEveryPicture[i].number).toImage(),
                      Picture(kEveryPicture[j].number).toImage())
                << kEveryPicture[i].number << " and " << kEveryPicture[j].number;
        }
}

TEST_F(PicturesTest, MainBackgroundStretchesOverTheWholeWindow) {
    QImage image = Picture(pictures::MainBackground, QSize(998, 520)).toImage();
    ASSERT_EQ(image.size(), QSize(998, 520));
    EXPECT_EQ(CountPixels(image, [](QColor p) { return p.alpha() < 255; }), 0);
}

TEST_F(PicturesTest, WatchFillsThePictureButton) {
    QSize button = DialogRect(476, 28, 183, 142).size();
    QSize watch = Picture(pictures::Watch).size();
    EXPECT_GE(watch.width(), button.width());
    EXPECT_GE(watch.height(), button.height());
}

// Labels in dark blue (0, 0, 150) and the status lines in (100, 100, 200) sit anywhere on the
// pages, so no part of a background may be dark enough to swallow them.
TEST_F(PicturesTest, BackgroundsKeepTheTextColoursReadable) {
    const double darkBlue = Luminance(0, 0, 150);
    const double statusBlue = Luminance(100, 100, 200);
    for (int number : kBackgrounds) {
        QImage image = Picture(number).toImage();
        ASSERT_FALSE(image.isNull()) << "picture " << number;
        EXPECT_GE(Contrast(darkBlue, AverageLuminance(image, image.rect())), 4.5)
            << "picture " << number;
        double darkestPatch = 1.0;
        for (int y = 0; y + 40 <= image.height(); y += 40)
            for (int x = 0; x + 40 <= image.width(); x += 40)
                darkestPatch = std::min(darkestPatch, AverageLuminance(image, QRect(x, y, 40, 40)));
        EXPECT_GE(Contrast(darkBlue, darkestPatch), 4.5) << "picture " << number;
        EXPECT_GE(Contrast(statusBlue, darkestPatch), 3.0) << "picture " << number;
    }
}

// The pages of the window as a user sees them: report, career, mission, personal
// information, maintenance and options, each with its picture.
class PagePicturesTest : public PicturesTest {
protected:
    PagePicturesTest() {
        world.ctx.settingsFile.WriteInts({{{"Personal", "Height"}, 170},
                                          {{"Personal", "Weight_g"}, 65000},
                                          {{"Personal", "StepSize"}, 70},
                                          {{"Mission", "A_Status"}, 1},
                                          {{"Mission", "B_Status"}, 1}});
        LoadSettingsAtStart(world.ctx);
        window = std::make_unique<CMainDlg>(world.ctx);
        window->show();
    }

    // What the page paints itself, without its controls.
    QImage Background(int tab) {
        window->Tabs()->ShowPage(tab);
        QWidget* page = window->Tabs()->Page(tab);
        QImage image(page->size(), QImage::Format_RGB32);
        page->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    }

    static constexpr int kPictureOfTab[6] = {
        pictures::PageBackground,     pictures::CareerBackground, pictures::MissionBackground,
        pictures::PersonalBackground, pictures::PageBackground,   pictures::PageBackground};
    TestWorld world;
    std::unique_ptr<CMainDlg> window;
};

// A 680 x 440 picture tiled on a page about 456 pixels tall left a lighter seam at the bottom.
TEST_F(PagePicturesTest, EveryPageShowsItsPictureOnceOverItsWholeSize) {
    for (int tab = 0; tab < 6; ++tab) {
        const QImage shown = Background(tab);
        EXPECT_GT(shown.height(), 440) << "tab " << tab;
        const QImage whole = Picture(kPictureOfTab[tab], shown.size())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, whole) << "tab " << tab;
    }
}

// Opening the window draws what it shows and no more: its own background at its size, the
// start page's at the page's size and the watch. Every other page draws its picture when it is
// first shown, and only then.
TEST_F(PicturesTest, WindowDrawsOnlyThePicturesItShows) {
    TestWorld world;
    world.ctx.settingsFile.WriteInts({{{"Personal", "Height"}, 170},
                                      {{"Personal", "Weight_g"}, 65000},
                                      {{"Personal", "StepSize"}, 70}});
    LoadSettingsAtStart(world.ctx);
    const int before = PicturesDrawn();
    CMainDlg window(world.ctx);
    window.show();
    (void)window.grab();
    EXPECT_LE(PicturesDrawn() - before, 3);

    for (int tab = 1; tab < window.Tabs()->Count(); ++tab) {
        const int hidden = PicturesDrawn();
        window.Tabs()->ShowPage(tab);
        (void)window.grab();
        EXPECT_GE(PicturesDrawn(), hidden + 1) << "tab " << tab << " drew its picture";
        const int shown = PicturesDrawn();
        window.Tabs()->ShowPage(0);
        (void)window.grab();
        window.Tabs()->ShowPage(tab);
        (void)window.grab();
        EXPECT_EQ(PicturesDrawn(), shown) << "tab " << tab << " shown again draws nothing";
    }
}

// Behind a text a picture shows only its plain ground: a gradient running down the page,
// so every pixel row under the text is of one colour. The report, maintenance and options
// pages are left out: their ground is a gradient across, under soft light bands.
TEST_F(PagePicturesTest, ArtworkStaysClearOfTheTexts) {
    for (int tab : {1, 2, 3}) {
        const QImage shown = Background(tab);
        QWidget* page = window->Tabs()->Page(tab);
        for (const QWidget* control : page->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<const QLabel*>(control);
            const bool text = (label && !label->text().isEmpty() && label->pixmap().isNull()) ||
                              qobject_cast<const QRadioButton*>(control) ||
                              qobject_cast<const QCheckBox*>(control);
            if (!text || !control->isVisibleTo(page))
                continue;
            const QRect area = QRect(control->pos(), control->sizeHint().boundedTo(control->size()))
                                   .intersected(shown.rect());
            for (int y = area.top(); y <= area.bottom(); ++y) {
                int lightest = 0, darkest = 255;
                for (int x = area.left(); x <= area.right(); ++x) {
                    const int lightness = QColor(shown.pixel(x, y)).lightness();
                    lightest = std::max(lightest, lightness);
                    darkest = std::min(darkest, lightness);
                }
                EXPECT_LE(lightest - darkest, 2)
                    << "tab " << tab << ", behind " << control->objectName().toStdString()
                    << " at row " << y;
            }
        }
    }
}

TEST_F(PicturesTest, LanguageNamesAreDarkLettersOnALightField) {
    for (int number : pictures::LanguageName) {
        QImage image = Picture(number).toImage();
        ASSERT_FALSE(image.isNull()) << "picture " << number;
        EXPECT_GT(AverageLuminance(image, QRect(2, 2, 6, 6)), 0.7) << "picture " << number;
        int letters =
            CountPixels(image, [](QColor p) { return p.alpha() == 255 && p.lightness() < 100; });
        EXPECT_GT(letters, 60) << "picture " << number << ": the name was not drawn";
    }
}

TEST_F(PicturesTest, AskedSizeWinsAndUnknownNumbersGiveNothingQuietly) {
    SvgWarnings warnings;
    EXPECT_EQ(Picture(pictures::Trophy, QSize(32, 20)).size(), QSize(32, 20));
    EXPECT_TRUE(Picture(9999).isNull());
    EXPECT_TRUE(Picture(9999, QSize(10, 10)).isNull());
    EXPECT_TRUE(Picture(pictures::Trophy, QSize(0, 0)).isNull());
    EXPECT_EQ(warnings.Text(), "");
}

TEST_F(PicturesTest, ProgramIconComesInEveryDesktopSize) {
    QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    for (int side : {16, 32, 48, 256})
        EXPECT_EQ(icon.pixmap(QSize(side, side)).size(), QSize(side, side)) << side;
}

// The icon draws its sizes when asked, yet gives what an icon holding all six drawn at once
// gives: the same size chosen, scaled and shaded alike.
TEST_F(PicturesTest, IconDrawnOnDemandMatchesOneDrawnWhole) {
    QIcon whole;
    for (int side : {16, 32, 48, 64, 128, 256})
        whole.addPixmap(Picture(pictures::Icon, QSize(side, side)));
    const QIcon lazy = ProgramIcon();
    EXPECT_EQ(lazy.availableSizes(), whole.availableSizes());
    for (QSize asked : {QSize(16, 16), QSize(20, 20), QSize(24, 24), QSize(40, 30), QSize(64, 64),
                        QSize(100, 100), QSize(300, 300)}) {
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
            EXPECT_EQ(lazy.pixmap(asked, 1.0, mode).toImage(),
                      whole.pixmap(asked, 1.0, mode).toImage())
                << asked.width() << " x " << asked.height() << ", mode " << mode;
        EXPECT_EQ(lazy.actualSize(asked), whole.actualSize(asked));
    }
}

// A small picture, asked for by every window and dialog that shows it, is drawn once; a
// background is not kept beside the window that holds it.
TEST_F(PicturesTest, SmallPicturesAreDrawnOnceAndBackgroundsAreNotKept) {
    const QPixmap first = Picture(pictures::LanguageName[3]);
    const int drawn = PicturesDrawn();
    EXPECT_EQ(Picture(pictures::LanguageName[3]).cacheKey(), first.cacheKey());
    EXPECT_EQ(Picture(pictures::Trophy, QSize(33, 21)).cacheKey(),
              Picture(pictures::Trophy, QSize(33, 21)).cacheKey());
    EXPECT_EQ(PicturesDrawn(), drawn + 1) << "the trophy at 33 x 21, once";

    const QPixmap background = Picture(pictures::MainBackground, QSize(998, 520));
    EXPECT_NE(Picture(pictures::MainBackground, QSize(998, 520)).cacheKey(), background.cacheKey());
}

// A page's picture is drawn when it is first painted or asked for, at the size the page has
// then; a page made larger, or given another picture, shows that one whole.
TEST_F(PicturesTest, PageBackgroundIsDrawnWhenNeededAtThePagesSize) {
    CPageDlg page;
    page.LoadBackground(pictures::PageBackground);
    page.SetBackgroundMode(CPageDlg::Stretch);
    const auto shown = [&page] {
        return page.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto expected = [](int number, QSize size) {
        return Picture(number, size).toImage().convertToFormat(QImage::Format_RGB32);
    };

    page.resize(300, 200);
    EXPECT_EQ(shown(), expected(pictures::PageBackground, QSize(300, 200)));
    page.resize(420, 260);
    EXPECT_EQ(shown(), expected(pictures::PageBackground, QSize(420, 260)));
    page.LoadBackground(pictures::CareerBackground);
    EXPECT_EQ(shown(), expected(pictures::CareerBackground, QSize(420, 260)));

    CPageDlg unpainted;
    unpainted.LoadBackground(pictures::MissionBackground);
    EXPECT_EQ(unpainted.Background().size(), QSize(680, 440)) << "asked for before any paint";
}

// A picture label of a page that is drawn without being shown (a grab) shows its picture too.
TEST_F(PicturesTest, PictureLabelShowsItsPictureWhenPaintedUnshown) {
    QWidget page;
    page.resize(120, 120);
    auto* label = new CPictureLabel(&page);
    label->setGeometry(0, 0, 100, 100);
    label->SetPicture(pictures::Trophy);
    const QImage image = page.grab().toImage();
    EXPECT_EQ(label->pixmap().size(), QSize(96, 96));
    EXPECT_EQ(image.pixelColor(48, 48), Picture(pictures::Trophy).toImage().pixelColor(48, 48));
}

} // namespace
