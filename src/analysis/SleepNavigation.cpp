/*
 * Moves the sleep window by one hour or one day per button press, keeping the day inside its month
 * and the end after the start. MoveSleepWindow hands each button to its own helper; each helper
 * returns false before changing anything when the move is not allowed, and returns true once it
 * has edited the window. PressSleepButton writes the hours to the settings file only after an hour
 * button really moved the window.
 */
#include "analysis/SleepNavigation.h"

#include "analysis/ReportCalendar.h"
#include "app/Context.h"
#include "app/SettingKeys.h"

#include <algorithm>

namespace {

bool StartEarlier(SleepWindow& w) {
    if (w.StartHour > 0) {
        --w.StartHour;
        return true;
    }
    // At hour 0 of the month's first day there is nowhere earlier to go.
    if (w.Day <= 1)
        return false;
    --w.Day;
    // The end keeps its hour number while the day drops, so the end also moves a day earlier: day
    // 5 from 0 to 33 becomes day 4 from 23 to 33.
    w.StartHour = 23;
    // An end of 23 would leave an empty window on the day before, so it gets the default night
    // end as an earlier end does.
    if (w.EndHour <= 23)
        w.EndHour = kDefaultSleepEndHour;
    return true;
}

bool StartLater(SleepWindow& w) {
    SleepWindow moved = w;
    if (w.StartHour < 23) {
        ++moved.StartHour;
    } else {
        // On the month's last day the start cannot cross into the next day.
        if (w.Day >= GregorianMonthDays(w.Year, w.Month))
            return false;
        // Past 23 the start moves into the next day, one hour later as always.
        ++moved.Day;
        // Both hours are rebased on the new day: start 23 and end 33 become start 0 and end 9 of
        // the following day.
        moved.StartHour = w.StartHour + 1 - 24;
        moved.EndHour = w.EndHour - 24;
    }
    // The new start must stay at least two hours before the end; start 31 with end 33 cannot move
    // to 32.
    if (moved.StartHour >= moved.EndHour - 1)
        return false;
    w = moved;
    return true;
}

bool EndEarlier(SleepWindow& w) {
    // An end at hour 0, or only one hour after the start, cannot move earlier.
    if (w.EndHour == 0 || w.EndHour <= w.StartHour + 1)
        return false;
    --w.EndHour;
    return true;
}

bool EndLater(SleepWindow& w) {
    // Below 48 only the end grows; at 48 the whole window moves a day instead, and only while the
    // new day stays before the month's last day.
    if (w.EndHour < kMaxSleepEndHour) {
        ++w.EndHour;
        return true;
    }
    if (w.Day + 1 >= GregorianMonthDays(w.Year, w.Month))
        return false;
    ++w.Day;
    return true;
}

bool PreviousDay(SleepWindow& w) {
    if (w.Day <= 1)
        return false;
    --w.Day;
    return true;
}

bool NextDay(SleepWindow& w) {
    // (EndHour - 1) / 24 is how many days past Day the window's last hour lies; with end 33 in a
    // 31-day month day 30 stays, since its end already falls on the 31st.
    if (w.Day + (w.EndHour - 1) / 24 >= GregorianMonthDays(w.Year, w.Month))
        return false;
    ++w.Day;
    return true;
}

bool IsHourButton(SleepButton button) {
    return button != SleepButton::PreviousDay && button != SleepButton::NextDay;
}

} // namespace

int GregorianMonthDays(int year, int month) {
    return CalendarMonthDays(year, month);
}

// Start 10 with end 5 becomes 10 to 11; start 47 with end 48 is the latest window.
void ClampSleepHours(int& startHour, int& endHour) {
    startHour = std::clamp(startHour, 0, kMaxSleepStartHour);
    endHour = std::clamp(endHour, 1, kMaxSleepEndHour);
    // An end equal to the start would leave a window without width.
    if (endHour <= startHour)
        endHour = startHour + 1;
}

SleepWindow OpenSleepWindow(const Context& ctx, int year, int month, int day) {
    SleepWindow w{year, month, day, 0, 0};
    w.StartHour = ctx.settingsFile.ReadInt(keys::StartHour, kDefaultSleepStartHour);
    w.EndHour = ctx.settingsFile.ReadInt(keys::EndHour, kDefaultSleepEndHour);
    // Out-of-range stored hours are corrected only in the returned window, not in the settings
    // file.
    ClampSleepHours(w.StartHour, w.EndHour);
    return w;
}

bool MoveSleepWindow(SleepWindow& window, SleepButton button) {
    switch (button) {
    case SleepButton::StartEarlier:
        return StartEarlier(window);
    case SleepButton::StartLater:
        return StartLater(window);
    case SleepButton::EndEarlier:
        return EndEarlier(window);
    case SleepButton::EndLater:
        return EndLater(window);
    case SleepButton::PreviousDay:
        return PreviousDay(window);
    case SleepButton::NextDay:
        return NextDay(window);
    }
    // Reached only for a value outside the six enumerators.
    return false;
}

bool PressSleepButton(const Context& ctx, SleepWindow& window, SleepButton button) {
    if (!MoveSleepWindow(window, button))
        return false;
    if (IsHourButton(button))
        ctx.settingsFile.WriteInts(
            {{keys::StartHour, window.StartHour}, {keys::EndHour, window.EndHour}});
    return true;
}
