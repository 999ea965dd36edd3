/*
 * Exercises TextRoom's line breaking and control fitting with the application's default font.
 * Break widths are given in widths of "M", so the cases hold whatever that font measures. FitText
 * is expected to widen a control to its size hint while keeping its row and its aligned edge. It
 * is also expected to give the room back when the text gets shorter.
 */
#include "ui/TextRoom.h"
#include "ui/QtApp.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

class TextRoomTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }
};

struct BreakCase {
    const char* what;
    QString text;
    int widthInChars; // in widths of "M"
    QStringList lines;
};

TEST_F(TextRoomTest, LinesBreakBetweenWordsOnly) {
    const QFontMetrics metrics(QApplication::font());
    const int m = metrics.horizontalAdvance(QLatin1Char('M'));
    const BreakCase cases[] = {
        {"blanks", "Plug-in DISK, Auto Setup", 10, {"Plug-in DISK,", "Auto Setup"}},
        {"a word wider than the line stays whole",
         "Einrichtungsassistent OK",
         5,
         {"Einrichtungsassistent", "OK"}},
        {"line feeds stay", "06:15\nAwake Time", 40, {"06:15", "Awake Time"}},
        {"after the end of a Japanese phrase",
         QStringLiteral("USBディスクが見つかりました。データ収集を開始しますか？"),
         16,
         {QStringLiteral("USBディスクが見つかりました。"),
          QStringLiteral("データ収集を開始しますか？")}},
        {"a Japanese sentence is one word",
         QStringLiteral("ディスクを接続すると自動セットアップ"),
         6,
         {QStringLiteral("ディスクを接続すると自動セットアップ")}},
        {"what fits stays on one line", "Setup OK", 40, {"Setup OK"}},
    };
    // Each case's name is shown with any mismatch.
    for (const BreakCase& c : cases)
        EXPECT_EQ(BreakLines(c.text, metrics, c.widthInChars * m), c.lines) << c.what;
    // A line may end after "、", so the widest piece that cannot be broken is "cdefghij".
    EXPECT_EQ(WidestUnbreakable(QStringLiteral("a、cdefghij"), metrics),
              metrics.horizontalAdvance("cdefghij"));
}

TEST_F(TextRoomTest, AControlGrowsAroundItsPlaceAndGivesTheRoomBack) {
    QWidget page;
    page.resize(400, 200);
    auto* radio = new QRadioButton("Day", &page);
    radio->setGeometry(20, 50, 40, 12);
    FitText(*radio);
    EXPECT_EQ(radio->geometry().topLeft().x(), 20);
    EXPECT_GE(radio->width(), radio->sizeHint().width());
    EXPECT_GE(radio->height(), radio->sizeHint().height());
    EXPECT_NEAR(radio->geometry().center().y(), QRect(20, 50, 40, 12).center().y(), 1)
        << "it stays on its row";

    radio->setText("Rapport quotidien, un texte bien plus long");
    FitText(*radio);
    EXPECT_GE(radio->width(), radio->sizeHint().width());
    radio->setText("J");
    FitText(*radio);
    // The width returns to the 40 px first set, or to the hint if that is larger.
    EXPECT_EQ(radio->width(), std::max(40, radio->sizeHint().width())) << "the room goes back";

    auto* label = new QLabel("Slight move >", &page);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(100, 100, 30, 20);
    FitText(*label);
    // Placed at x 100 with width 30, its right edge is 129, and it stays there.
    EXPECT_EQ(label->geometry().right(), 129) << "a right-aligned label grows to the left";
    EXPECT_GE(label->width(), label->sizeHint().width());
}

} // namespace
