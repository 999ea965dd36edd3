/*
 * Checks the yes/no question box and the award box. Each test builds the dialog directly and reads
 * its title, label texts and picture through child object names. For modal runs, a zero-delay
 * timer answers the dialog once exec() has started its event loop, and the test then compares what
 * exec() returned.
 */
#include "support/TestWorld.h"
#include "ui/QtApp.h"
#include "ui/dialogs/CAwardDlg.h"
#include "ui/dialogs/CYesNoDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class DialogsTest : public ::testing::Test {
protected:
    // TestApplication is called once, before the suite's first test and ahead of any widget being
    // built.
    static void SetUpTestSuite() { TestApplication(); }

    TestWorld world;
};

TEST_F(DialogsTest, YesNoBoxAnswersOneForYesAndSevenForNo) {
    struct Case {
        const char* what;
        std::function<void(CYesNoDlg&)> answer;
        int result;
    };
    // Escape and closing the window both return the same 7 as No, so only the Yes button gives 1.
    const Case cases[] = {
        {"Yes", [](CYesNoDlg& box) { box.YesButton()->click(); }, 1},
        {"No", [](CYesNoDlg& box) { box.NoButton()->click(); }, 7},
        {"Escape",
         [](CYesNoDlg& box) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&box, &escape);
         },
         7},
        {"closed", [](CYesNoDlg& box) { box.close(); }, 7},
    };
    for (const Case& c : cases) {
        CYesNoDlg box("Data Collection", "Find Pedo USB Disk (Disk-E), Start to collect data ?");
        // The zero-delay timer fires only after exec() has entered its loop, so the answer reaches
        // a dialog that is already running modally. With box as the context object, the call is
        // dropped if box is gone.
        QTimer::singleShot(0, &box, [&] { c.answer(box); });
        EXPECT_EQ(box.exec(), c.result) << c.what;
    }
}

TEST_F(DialogsTest, YesNoBoxShowsCaptionTextAndButtonsOnTop) {
    CYesNoDlg box("Data Collection", "Start?");
    EXPECT_EQ(box.windowTitle(), "Data Collection");
    EXPECT_EQ(box.findChild<QLabel*>("1314")->text(), "Start?");
    EXPECT_EQ(box.YesButton()->text(), "&Yes");
    EXPECT_EQ(box.NoButton()->text(), "&No");
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(box.findChild<QLabel*>("1315")->pixmap().isNull()) << "the question mark";
}

TEST_F(DialogsTest, AwardBoxShowsItsTextUnderTheCatalogCaption) {
    Context& ctx = world.ctx;
    const QString text = QString::fromUtf16(GetMsg(ctx, 57)) + "-A";
    // The last argument picks the picture: 1 gives the trophy and 2 the rosette, as the two
    // PictureNumber checks show.
    CAwardDlg trophy(ctx, text, 1);
    EXPECT_EQ(trophy.windowTitle(), QString::fromUtf16(GetMsg(ctx, 56)));
    EXPECT_EQ(trophy.findChild<QLabel*>("1314")->text(), text);
    EXPECT_EQ(trophy.PictureNumber(), CAwardDlg::kTrophyPicture);
    EXPECT_FALSE(trophy.findChild<QLabel*>("1315")->pixmap().isNull());

    CAwardDlg rosette(ctx, "B", 2);
    EXPECT_EQ(rosette.PictureNumber(), CAwardDlg::kRosettePicture);

    // The first push button findChild returns is treated as OK, and clicking it must end exec()
    // with Accepted.
    QTimer::singleShot(0, &rosette, [&] { rosette.findChild<QPushButton*>()->click(); });
    EXPECT_EQ(rosette.exec(), QDialog::Accepted) << "OK closes it";
}

} // namespace
