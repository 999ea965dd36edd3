/*
 * Implements the scan, set-clock, collect and clock-check commands of the command-line tool. Each
 * command checks its arguments first and answers anything unexpected through Usage. It then looks
 * for the watch with FindWatch before it touches the device. set-clock and clock-check hand the
 * shared clock routines a CommandLinePage in place of the maintenance page, so those routines read
 * their control values from the parsed options. Exit code 0 means success and 1 means no watch or
 * a failed clock step; collect also turns its outcome into codes 3 to 6.
 */
#include "app/Context.h"
#include "cli/CommandArgs.h"
#include "cli/Commands.h"
#include "cli/StreamHost.h"
#include "data/CollectionWorkflow.h"
#include "watch/CommandChannel.h"
#include "watch/Discovery.h"
#include "watch/SettingsRecord.h"
#include "watch/WatchClock.h"
#include "watch/WatchFiles.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// The maintenance page's controls as the command line gives them.
class CommandLinePage : public ClockPage {
public:
    // An empty hourMode leaves the settings' hour mode as it was before the clock routine runs.
    CommandLinePage(Context& ctx, int fineTune, std::optional<int> hourMode)
        : ctx_(ctx), fineTune_(fineTune), hourMode_(hourMode) {}
    // Only the hour mode is written back. Without --hour-mode, HourMode keeps the value
    // TakeBackWatchSettings read from the watch.
    void TakeControlsIntoSettings() override {
        if (hourMode_)
            ctx_.watchSettings.HourMode = *hourMode_;
    }
    int FineTuneSliderPosition() override { return fineTune_; }
    // The LED power control always reads as unchecked from the command line.
    bool LedPowerControlChecked() override { return false; }
    // Echoes the settings, so the recorder setting goes back to the watch unchanged.
    bool Recorder24hChecked() override { return ctx_.watchSettings.Recorder24h; }
    // There are no buttons or display in a terminal, so these two calls do nothing.
    void DisableClockButtons() override {}
    void Refresh() override {}

private:
    Context& ctx_;
    int fineTune_;
    std::optional<int> hourMode_;
};

// Finds the watch as the program does when it starts, without collecting from it.
bool FindWatch(Context& ctx) {
    ScanForWatch(ctx);
    // A nonzero drive letter is the only sign that the scan found a watch.
    if (ctx.watch.DriveLetter)
        return true;
    // A non-empty refusal separates a watch that answered but refused commands from no watch at
    // all.
    if (!ctx.commandRefusal.empty())
        std::fprintf(stderr, "walkabout-cli: a watch was seen, but its commands cannot be sent\n");
    else
        std::fprintf(stderr, "walkabout-cli: no watch found\n");
    return false;
}

// The watch's own settings, as a collection takes them back before anything is handed to it.
void TakeBackWatchSettings(Context& ctx) {
    // A watch that is not Present keeps its settings in a clock file on its drive, so they are
    // read from there.
    if (!ctx.watch.Present) {
        ReadClockFile(ctx, ctx.watch.DriveLetter);
        return;
    }
    std::array<std::uint8_t, kStatusBufferBytes> reply{};
    ReadWatchStatus(ctx, ctx.watch.Device, 0, reply);
    // A reply without the expected signature is dropped, and the settings stay as they were.
    if (HasStatusSignature(reply, 9))
        TakeBackStatus(ctx, std::span(reply).first(kStatusReplyBytes), true);
}

} // namespace

int RunScanCommand(Context& ctx, const std::vector<std::string>& args) {
    if (!args.empty())
        return Usage("scan", args[0] + ": unexpected argument", "scan");
    if (!FindWatch(ctx))
        return 1;
    const WatchState& w = ctx.watch;
    // A zero suffix prints as an empty field, so the line always has five tab-separated columns.
    std::string suffix = w.ModelSuffix ? std::string(1, w.ModelSuffix) : "";
    // One line of drive letter, model code, suffix, Present and UsesCommands, for example
    // "E\tRT7\t\t1\t1".
    std::printf("%c\t%s\t%s\t%d\t%d\n", w.DriveLetter, w.ModelCode.c_str(), suffix.c_str(),
                w.Present ? 1 : 0, w.UsesCommands ? 1 : 0);
    return 0;
}

int RunSetClockCommand(Context& ctx, const std::vector<std::string>& args) {
    const char* usage = "set-clock [--fine-tune N] [--hour-mode 12|24]";
    int fineTune = 0;
    std::optional<int> hourMode;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg != "--fine-tune" && arg != "--hour-mode")
            return Usage("set-clock", args[i] + ": unexpected argument", usage);
        // A flag given last with no value after it is rejected.
        if (i + 1 >= args.size())
            return Usage("set-clock", args[i] + " needs a value", usage);
        // The pre-increment consumes the value, so the loop does not read it as a flag.
        const std::string& text = args[++i];
        auto number = WholeNumber<int>(text);
        if (arg == "--fine-tune") {
            // The range runs from -99 to 99, so "100" or "1.5" fails here.
            if (!number || *number < -99 || *number > 99)
                return Usage("set-clock",
                             "--fine-tune " + text + ": expected a whole number from -99 to 99",
                             usage);
            fineTune = *number;
        } else {
            if (!number || (*number != 12 && *number != 24))
                return Usage("set-clock", "--hour-mode " + text + ": expected 12 or 24", usage);
            // 12 becomes HourMode 1 and 24 becomes 0. If the flag is repeated, the last one wins.
            hourMode = *number == 12 ? 1 : 0;
        }
    }
    // All arguments are checked before the watch is searched for, so a typo costs no device work.
    if (!FindWatch(ctx))
        return 1;
    // The settings are taken back first, so any field the options leave alone keeps the watch's
    // own value.
    TakeBackWatchSettings(ctx);
    CommandLinePage page(ctx, fineTune, hourMode);
    return SetWatchClock(ctx, page) ? 0 : 1;
}

int RunCollectCommand(Context& ctx, const std::vector<std::string>& args) {
    // When the host is not a StreamHost, --no and --progress also fall through to the usage error.
    auto* host = dynamic_cast<StreamHost*>(&ctx.host);
    for (const std::string& arg : args) {
        if (arg == "--no" && host)
            host->answerYes = false;
        else if (arg == "--progress" && host)
            host->showProgress = true;
        else
            return Usage("collect", arg + ": unexpected argument", "collect [--no] [--progress]");
    }
    // Collection runs first, and FindWatch then tells whether a watch was there at all.
    CollectWatchesWhenFound(ctx);
    // A watch that was seen but refused commands gets 5, the same code as CommandNodeRefused.
    if (!FindWatch(ctx))
        return ctx.commandRefusal.empty() ? 1 : 5;
    switch (ctx.collectionOutcome) {
    case CollectionOutcome::Collected:
        return 0;
    case CollectionOutcome::NotStored:
        return 3;
    case CollectionOutcome::DiskNotWritable:
        return 4;
    case CollectionOutcome::CommandNodeRefused:
        return 5;
    case CollectionOutcome::JournalStuck:
        return 6;
    }
    // Reached only for a value outside the listed outcomes, which is treated like NotStored.
    return 3;
}

int RunClockCheckCommand(Context& ctx, const std::vector<std::string>& args) {
    if (!args.empty())
        return Usage("clock-check", args[0] + ": unexpected argument", "clock-check");
    if (!FindWatch(ctx))
        return 1;
    // Only a watch that can be asked over commands can report its clock.
    if (!ctx.watch.Present) {
        std::fprintf(stderr,
                     "walkabout-cli: the watch on %c: keeps its clock settings in a file "
                     "and cannot be asked for its clock\n",
                     ctx.watch.DriveLetter);
        return 1;
    }
    // Fine-tune 0 and no hour mode are used, because this page only serves the check and sets
    // nothing.
    CommandLinePage page(ctx, 0, std::nullopt);
    auto comparison = CheckWatchClock(ctx, page);
    if (!comparison) {
        std::fprintf(stderr, "walkabout-cli: the watch did not answer with its clock\n");
        return 1;
    }
    // Prints four lines in order: last update, current time, watch time, difference.
    std::printf("%s\n%s\n%s\n%s\n", comparison->LastUpdate.c_str(), comparison->CurrentTime.c_str(),
                comparison->WatchTime.c_str(), comparison->Difference.c_str());
    return 0;
}
