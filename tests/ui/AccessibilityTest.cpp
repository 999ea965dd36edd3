// Every control of the window can be found and named by a screen reader: its accessible name
// comes from its label or its catalog text, in the program's language.

#include "analysis/SleepCounts.h"
#include "data/CollectionWorkflow.h"
#include "data/MonthStore.h"
#include "support/TestWorld.h"
#include "ui/CMainDlg.h"
#include "ui/QtApp.h"
#include "ui/dialogs/CAwardDlg.h"
#include "ui/dialogs/CFactoryDlg.h"
#include "ui/dialogs/CSleepDlg.h"
#include "ui/dialogs/CYesNoDlg.h"
#include "ui/widgets/CPageTabCtrl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

bool IsControl(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
           (qobject_cast<QAbstractSlider*>(w) && !qobject_cast<QScrollBar*>(w)) ||
           qobject_cast<QCalendarWidget*>(w) || qobject_cast<QTabBar*>(w) ||
           qobject_cast<QAbstractItemView*>(w);
}

// A part of another control (a list's scroll bars and headings, a spin box's edit, the
// calendar's buttons) is named by that control.
bool IsPartOfAControl(QWidget* w, QWidget* root) {
    for (QWidget* up = w->parentWidget(); up && up != root; up = up->parentWidget())
        if (qobject_cast<QAbstractItemView*>(up) || qobject_cast<QAbstractSpinBox*>(up) ||
            qobject_cast<QCalendarWidget*>(up) || qobject_cast<QComboBox*>(up))
            return true;
    return false;
}

// The controls the user can see that a screen reader would read out without a name.
QStringList Unnamed(QWidget* root) {
    QStringList unnamed;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!IsControl(w) || !w->isVisibleTo(root) || IsPartOfAControl(w, root))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QString("%1 %2").arg(w->metaObject()->className(), w->objectName());
    }
    return unnamed;
}

TEST(AccessibilityTest, EveryControlHasANameInEveryLanguage) {
    TestApplication();
    TestWorld world;
    LoadSettingsAtStart(world.ctx);
    for (int language = 0; language < 8; ++language) {
        world.ctx.appSettings.Language = language;
        CMainDlg window(world.ctx);
        window.SelectLanguage(language);
        window.show();
        for (int tab = 0; tab < window.Tabs()->Count(); ++tab) {
            window.Tabs()->ShowPage(tab);
            EXPECT_EQ(Unnamed(&window).join("\n").toStdString(), "")
                << "tab " << tab << " in language " << language;
        }
        MonthStepArray counts{};
        CSleepDlg sleep(world.ctx, counts, 2017, 10, 29);
        CFactoryDlg factory(world.ctx, &window);
        CYesNoDlg question("?", "?");
        CAwardDlg award(world.ctx, "Mission-A", 1);
        for (QWidget* dialog : std::initializer_list<QWidget*>{&sleep, &factory, &question, &award})
            dialog->show(); // the factory dialog takes its texts as it opens
        for (QWidget* root : std::initializer_list<QWidget*>{&sleep, &factory, &question, &award})
            EXPECT_EQ(Unnamed(root).join("\n").toStdString(), "")
                << root->metaObject()->className() << " in language " << language;
        factory.hide();
    }
}

} // namespace

namespace {

// The names follow the labels, so they speak the program's language; the sleep dialog's picture
// buttons say what they do when the pointer rests on them.
TEST(AccessibilityTest, NamesComeFromTheLabelsAndTheButtonsHaveTooltips) {
    TestApplication();
    TestWorld world;
    LoadSettingsAtStart(world.ctx);
    CMainDlg window(world.ctx);
    window.SelectLanguage(3);
    window.Tabs()->ShowPage(3);
    auto name = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).toStdString();
    };
    QWidget* height = window.Tabs()->Page(3)->findChild<QWidget*>("1272");
    auto* heightLabel = window.Tabs()->Page(3)->findChild<QLabel*>("1273");
    ASSERT_TRUE(height && heightLabel);
    EXPECT_EQ(name(height), heightLabel->text().remove('&').toStdString());
    EXPECT_FALSE(name(height).empty());
    EXPECT_EQ(name(window.Tabs()->Page(0)->findChild<QWidget*>("1269")),
              window.Tabs()->TabText(0).toStdString());

    MonthStepArray counts{};
    CSleepDlg sleep(world.ctx, counts, 2017, 10, 29);
    for (int id = 2016; id <= 2021; ++id)
        EXPECT_FALSE(sleep.findChild<QWidget*>(QString::number(id))->toolTip().isEmpty()) << id;
}

} // namespace
