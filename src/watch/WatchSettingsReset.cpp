#include "app/Context.h"
#include "platform/ScsiTransport.h"
#include "watch/WatchFiles.h"

void ResetWatchSettings(Context& ctx) {
    WatchSettings& s = ctx.watchSettings;
    s.HourMode = 0;
    s.FineTune = 0;
    s.DisplaySpeed = 4;
    s.DisplayItems = kResetDisplayItems;
    s.Message.clear();
    s.Picture[0] = kPictureEnd; // the other columns stay: the end mark hides them
    s.RecorderOn = false;
    s.RecorderEveryDay = 0;
    s.RecorderStartHour = s.RecorderStartMinute = 0;
    s.RecorderStopHour = s.RecorderStopMinute = 0;
    s.Alarms = {};
    s.SmartDisplay = false;
    s.Recorder24h = false;

    // The model code stays: only the fields that say a watch is here are cleared.
    WatchState& w = ctx.watch;
    w.DriveLetter = 0;
    w.ModelSuffix = 0;
    w.Present = false;
    w.UsesCommands = false;
    w.CollectingDrive = 0;
    if (w.Device >= 0)
        ctx.scsi.Close(w.Device);
    w.Device = -1;
    w.DevicePath.clear();
}
