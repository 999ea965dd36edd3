#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct Context;
struct LocalTime;

// What the clock actions need from the maintenance page, which owns the controls.
class ClockPage {
public:
    virtual ~ClockPage() = default;
    // Puts every control of the page into the pending watch settings.
    virtual void TakeControlsIntoSettings() = 0;
    virtual int FineTuneSliderPosition() = 0;
    virtual bool LedPowerControlChecked() = 0;
    virtual bool Recorder24hChecked() = 0;
    // Time Set, Clock Check and Check Battery.
    virtual void DisableClockButtons() = 0;
    // Shows the pending settings again and enables the buttons that apply.
    virtual void Refresh() = 0;
};

// The watch's clock set against the PC's, as the clock check shows it.
struct ClockComparison {
    std::string LastUpdate; // empty when the watch was never set
    std::string CurrentTime;
    std::string WatchTime;
    std::string Difference;       // "%9.0f sec" or "%9.0f sec / %3.0f days"
    double DifferenceSeconds = 0; // watch minus PC: positive when the watch is ahead
    double DaysSinceSet = 0;
};

struct Rgb {
    std::uint8_t R = 0, G = 0, B = 0;
    bool operator==(const Rgb&) const = default;
};

struct FineTuneLabel {
    std::u16string Text;
    Rgb Colour;
};

// Time Set: hands the watch the PC's clock with the page's hour mode and fine-tune. False when
// nothing could be handed over (no watch, or its CLOCK.TXT could not be written: the user is told).
bool SetWatchClock(Context& ctx, ClockPage& page);
// Clock Check of a watch with signature; the comparison when the watch answered with its
// signature.
std::optional<ClockComparison> CheckWatchClock(Context& ctx, ClockPage& page);
// After the capture of a watch with signature: its own settings come back into the pending
// ones and its clock is shown against the PC's.
void CheckClockAfterCollection(Context& ctx);

// Compares the watch's clock in a status reply with the PC's `now`; takes the watch's own
// fine-tune into the pending settings.
ClockComparison CompareClocks(Context& ctx, std::span<const std::uint8_t> reply,
                              const LocalTime& now);
// The slider's label: "Faster" in red, "Slower" in dark green, nothing at 0.
FineTuneLabel ShowFineTune(Context& ctx, int position);

// A local time as every clock text shows it: "%4d-%02d-%02d %02d:%02d:%02d".
std::string FormatClockTime(const LocalTime& time);
