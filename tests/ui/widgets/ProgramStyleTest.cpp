#include "ui/widgets/ProgramStyle.h"
#include "ui/QtApp.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QImage>
#include <QStyleFactory>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ProgramStyleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // The calendar's whole face on a fixed month, as the application's style draws it now.
    static QImage DrawCalendar() {
        QCalendarWidget calendar;
        calendar.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar.resize(275, 177);
        calendar.setSelectedDate(QDate(2017, 6, 12));
        calendar.show();
        QImage face = calendar.grab().toImage();
        // Greyed arrows, as at either end of the calendar's range.
        for (QToolButton* arrow : calendar.findChildren<QToolButton*>())
            arrow->setEnabled(false);
        QImage greyed = calendar.grab().toImage();
        QImage both(face.width(), face.height() * 2, face.format());
        for (int y = 0; y < face.height(); ++y) {
            std::copy_n(face.constScanLine(y), face.bytesPerLine(), both.scanLine(y));
            std::copy_n(greyed.constScanLine(y), face.bytesPerLine(),
                        both.scanLine(face.height() + y));
        }
        return both;
    }
};

// Every size, shade and pixel ratio the toolkit's own arrows come in, with each size read only
// when asked for: the same pixels, the same sizes.
TEST_F(ProgramStyleTest, LazyArrowsMatchTheToolkitsOwn) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("fusion"));
    ASSERT_TRUE(fusion);
    const QSize sizes[] = {{8, 8},     {15, 15},   {16, 16},   {17, 17},  {16, 24},
                           {24, 24},   {32, 32},   {33, 33},   {48, 48},  {64, 32},
                           {127, 127}, {128, 128}, {140, 140}, {300, 300}};
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    for (bool left : {true, false}) {
        const QIcon toolkit =
            fusion->standardIcon(left ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight);
        ASSERT_FALSE(toolkit.isNull());
        // A fresh icon for each question, so no size is read before it is asked for.
        EXPECT_EQ(LazyToolkitArrow(left).availableSizes(), toolkit.availableSizes());
        for (QSize size : sizes)
            for (QIcon::Mode mode : modes)
                for (qreal ratio : {1.0, 2.0})
                    for (QIcon::State state : {QIcon::Off, QIcon::On}) {
                        const QIcon lazy = LazyToolkitArrow(left);
                        SCOPED_TRACE(testing::Message()
                                     << (left ? "left " : "right ") << size.width() << "x"
                                     << size.height() << " mode " << mode << " ratio " << ratio
                                     << " state " << state);
                        EXPECT_EQ(lazy.actualSize(size, mode, state),
                                  toolkit.actualSize(size, mode, state));
                        const QPixmap ours = lazy.pixmap(size, ratio, mode, state);
                        const QPixmap theirs = toolkit.pixmap(size, ratio, mode, state);
                        ASSERT_FALSE(theirs.isNull());
                        EXPECT_EQ(ours.devicePixelRatio(), theirs.devicePixelRatio());
                        EXPECT_EQ(ours.toImage(), theirs.toImage());
                    }
    }
}

// The program's style over the application's: the calendar shows the same pixels, greyed arrows
// too, and a second call does not wrap it again.
TEST_F(ProgramStyleTest, CalendarLooksTheSameUnderTheProgramStyle) {
    const QString original = QApplication::style()->name();
    ASSERT_EQ(original.toLower(), "fusion");
    const QImage before = DrawCalendar();
    UseProgramStyle();
    auto* style = dynamic_cast<ProgramStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    UseProgramStyle();
    EXPECT_EQ(QApplication::style(), style);
    const QImage after = DrawCalendar();
    QApplication::setStyle(QStyleFactory::create(original));
    EXPECT_EQ(after, before);
}

} // namespace
