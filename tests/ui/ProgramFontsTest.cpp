#include "ui/ProgramFonts.h"
#include "support/TestWorld.h"
#include "ui/CMainDlg.h"
#include "ui/QtApp.h"
#include "ui/charts/ChartText.h"
#include "ui/pages/PageControls.h"
#include "ui/widgets/CColorStatic.h"
#include "ui/widgets/CPageTabCtrl.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

constexpr int kJapanese = 6;
// Kanji whose Japanese forms differ from the Chinese ones, and Latin letters.
const QString kKanji = QStringLiteral("直骨");
const QString kLatin = QStringLiteral("Steps");

// The family each character of `text` is drawn with in `font`, one entry per distinct family.
QStringList DrawnFamilies(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns())
        if (!families.contains(run.rawFont().familyName(), Qt::CaseInsensitive))
            families << run.rawFont().familyName();
    return families;
}

bool Japanese(const QStringList& families) {
    return families.size() == 1 && families.front().startsWith("IPA", Qt::CaseInsensitive);
}

class ProgramFontsTest : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    void TearDown() override { UseLanguageFonts(0); }

    TestWorld world;
    Context& ctx = world.ctx;
};

// The window's own font, a label with a face of its own and the charts' lettering all draw
// kanji in their Japanese forms when the language is Japanese, and leave them to the system's
// Chinese and Korean font otherwise; Latin letters keep their family either way.
TEST_P(ProgramFontsTest, KanjiTakeTheFormsOfTheLanguage) {
    const int language = GetParam();
    ctx.settingsFile.WriteInts({{{"Advance", "Language"}, language}});
    LoadSettingsAtStart(ctx);
    CMainDlg window(ctx);
    CColorStatic named("x", &window);
    named.SetFont("Arial", 12, false);
    const QFont fonts[] = {window.Tabs()->TabBar()->font(), named.OwnFont(),
                           ChartFont(QStringLiteral("Dotum")), ChartFont(QStringLiteral("Arial"))};
    for (const QFont& font : fonts) {
        const QStringList kanji = DrawnFamilies(font, kKanji);
        EXPECT_EQ(Japanese(kanji), language == kJapanese) << kanji.join(", ").toStdString();
        const QStringList latin = DrawnFamilies(font, kLatin);
        ASSERT_EQ(latin.size(), 1);
        EXPECT_FALSE(latin.front().startsWith("IPA", Qt::CaseInsensitive))
            << latin.front().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ProgramFontsTest, ::testing::Range(0, 8));

// Choosing another language while the window is open changes the fonts of what it shows
// already, including labels with a face and size of their own.
TEST(ProgramFontsSwitchTest, ALanguageChosenLaterChangesTheFontsShown) {
    TestApplication();
    TestWorld world;
    LoadSettingsAtStart(world.ctx);
    CMainDlg window(world.ctx);
    auto* label = new CColorStatic("x", &window);
    label->SetFont("Arial", 12, false);
    label->SetBold(true, false);
    EXPECT_FALSE(Japanese(DrawnFamilies(label->OwnFont(), kKanji)));

    window.SelectLanguage(kJapanese);
    EXPECT_TRUE(Japanese(DrawnFamilies(label->OwnFont(), kKanji)));
    EXPECT_TRUE(Japanese(DrawnFamilies(window.Tabs()->TabBar()->font(), kKanji)));
    EXPECT_TRUE(label->OwnFont().bold()) << "the face, size and weight stay";
    EXPECT_EQ(label->OwnFont().pixelSize(), (12 * label->logicalDpiY() + 36) / 72);

    window.SelectLanguage(1);
    EXPECT_FALSE(Japanese(DrawnFamilies(label->OwnFont(), kKanji)));
    EXPECT_FALSE(Japanese(DrawnFamilies(window.Tabs()->TabBar()->font(), kKanji)));
    UseLanguageFonts(0);
}

} // namespace
