#include "analysis/PersonalSave.h"

#include "app/Context.h"
#include "app/SettingKeys.h"
#include "platform/Host.h"
#include "watch/SettingsRecord.h"

bool SavePersonalInformation(Context& ctx, const BirthDate& birthday,
                             const PersonalEntries& entries,
                             const std::optional<std::u16string>& dayTargetText) {
    AppSettings& s = ctx.appSettings;
    const PersonalValues values =
        ReadPersonalEntries(entries, IsImperial(s), {s.Height, s.Weight_g, s.StepSize});
    s.Birthday = BirthdayOf(birthday);
    s.Height = values.Height;
    s.Weight_g = values.Weight_g;
    s.StepSize = values.StepSize;
    // All four in one replacement, so the file never holds half a save.
    const bool written = ctx.settingsFile.WriteInts({{keys::Birthday, s.Birthday},
                                                     {keys::Height, s.Height},
                                                     {keys::Weight_g, s.Weight_g},
                                                     {keys::StepSize, s.StepSize}});

    // A hidden box holds no target: reading it would wipe the target the watch reported.
    if (dayTargetText)
        ctx.watchSettings.DayTarget = ReadDayTarget(*dayTargetText);

    if (SendsPersonalData(ctx.watch) && ctx.watch.Present)
        SendWatchSettings(ctx, ctx.watch.Device);

    ctx.host.NotifyPages(PageMessage::Refresh);
    // The user can fix this (a read-only or full working folder), and would otherwise find the
    // old values at the next start.
    if (!written)
        ctx.host.ShowMessage(
            u"The settings file could not be written: the personal information was not saved");
    return written;
}

bool ChangeUnitMode(Context& ctx, int unitMode) {
    ctx.appSettings.UnitMode = unitMode;
    ctx.host.NotifyPages(PageMessage::Refresh);
    if (ctx.settingsFile.WriteInt(keys::UnitMode, unitMode))
        return true;
    ctx.host.ShowMessage(u"The settings file could not be written: the unit choice was not saved");
    return false;
}
