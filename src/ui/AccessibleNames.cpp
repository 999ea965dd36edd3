#include "ui/AccessibleNames.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <iterator>

namespace {

// A control and the label that names it, by resource id.
struct Buddy {
    int Control;
    int Label;
};

constexpr Buddy kMissionBuddies[] = {{1296, 1308}, {1305, 1287}};
constexpr Buddy kPersonalBuddies[] = {{1290, 1282}, {1272, 1273}, {1278, 1281}, {1279, 1285},
                                      {1275, 1274}, {1277, 1276}, {1287, 1286}};
constexpr Buddy kOptionsBuddies[] = {{2022, 2021}};

constexpr int kReportTab = 0, kMissionTab = 2, kPersonalTab = 3, kMaintainTab = 4, kOptionsTab = 5;
constexpr int kReportList = 1269;
constexpr int kCalendar = 1270;
constexpr int kFirstLanguageRadio = 1440;
// Each language is named in itself, as its picture beside the radio shows it.
const char* const kLanguageNames[] = {"English",  "繁體中文", "简体中文", "Deutsch",
                                      "Français", "Español",  "日本語",   "한국어"};

QWidget* Child(QWidget& root, int id) {
    return root.findChild<QWidget*>(QString::number(id));
}

template <std::size_t N> void Pair(QWidget& page, const Buddy (&buddies)[N]) {
    for (const Buddy& b : buddies) {
        auto* label = qobject_cast<QLabel*>(Child(page, b.Label));
        QWidget* control = Child(page, b.Control);
        if (label && control)
            label->setBuddy(control);
    }
}

void Name(QWidget* control, const QString& name) {
    if (control)
        control->setAccessibleName(name);
}

} // namespace

void NamePageControls(QWidget& page, int tab, const QString& title) {
    switch (tab) {
    case kReportTab:
        // The list is what the page reports; the tab's title says so in the program's language.
        Name(Child(page, kReportList), title);
        break;
    case kMissionTab:
        Pair(page, kMissionBuddies);
        break;
    case kPersonalTab:
        Pair(page, kPersonalBuddies);
        break;
    case kMaintainTab:
        // Its label shows only how far it is off the middle, and nothing in the middle.
        Name(Child(page, 1319), "Clock fine-tune, seconds a day");
        break;
    case kOptionsTab:
        Pair(page, kOptionsBuddies);
        for (int n = 0; n < static_cast<int>(std::size(kLanguageNames)); ++n)
            Name(Child(page, kFirstLanguageRadio + n), QString::fromUtf8(kLanguageNames[n]));
        break;
    default:
        break;
    }
}

void NameWindowControls(QWidget& window) {
    Name(Child(window, kCalendar), "Calendar");
}

void NameSleepButtons(QWidget& dialog) {
    const struct {
        int Id;
        const char* Name;
    } buttons[] = {
        {2016, "Bed time an hour earlier"},
        {2018, "Bed time an hour later"},
        {2020, "Previous night"},
        {2021, "Next night"},
        {2017, "Wake time an hour earlier"},
        {2019, "Wake time an hour later"},
    };
    for (const auto& b : buttons) {
        if (QWidget* button = Child(dialog, b.Id)) {
            button->setAccessibleName(b.Name);
            button->setToolTip(b.Name);
        }
    }
}

void NameFactoryControls(QWidget& dialog) {
    auto* choose = qobject_cast<QAbstractButton*>(Child(dialog, 1502));
    if (choose)
        Name(Child(dialog, 2005), choose->text().remove('&'));
}
