// CLOCK.TXT, the settings file a disk watch reads when it is unplugged: its two writers and
// its reader.
#include "app/Context.h"
#include "platform/Clock.h"
#include "platform/Drives.h"
#include "platform/DurableFile.h"
#include "platform/FileRead.h"
#include "watch/MarkerFile.h"
#include "watch/TextLineReader.h"
#include "watch/WatchDiskNames.h"
#include "watch/WatchFiles.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kClockFileName = "CLOCK.TXT";
// Every line written ends in CR LF, the last one included, because each goes through AppendLine.
constexpr std::string_view kLineEnd = "\r\n";

// The keys of the file; each is five characters including its "=" (or ":").
constexpr std::string_view kMessageKey = "UStr=";
constexpr std::string_view kPictureKey = "UPic=";
constexpr std::string_view kDisplayKey = "Disp=";
constexpr std::string_view kSpeedKey = "Sped=";
constexpr std::string_view kFineTuneKey = "TAdj=";
constexpr std::string_view kDateKey = "Date=";
constexpr std::string_view kTimeKey = "Time=";
constexpr std::string_view kHourModeKey = "HMod=";
constexpr std::string_view kDemoKey = "Demo=";
// Comment lines are among the lines the clock setting drops, and no writer puts them back.
constexpr std::string_view kCommentKey = "REM :";

// The clock setting replaces these lines and keeps every other one.
constexpr std::array<std::string_view, 5> kReplacedByClockSetting{kDateKey, kTimeKey, kFineTuneKey,
                                                                  kCommentKey, kHourModeKey};
// The budget for the user's lines that KeptLines keeps; each line counts its length plus one.
constexpr std::size_t kKeepBufferChars = 2048;
// The program writes about 2 KiB; anything past 64 KiB is not read.
constexpr std::size_t kClockFileLimitBytes = 64 * 1024;
// The bound passed to TextLineReader when KeptLines reads the old file; the reader uses the
// smaller bound below.
constexpr std::size_t kWriterReadChars = 199;
constexpr std::size_t kReaderReadChars = 127;
constexpr std::size_t kPictureColumns = kPictureBytes - 1; // the last byte is never a column
// These three bounds are used only by ClampClockFileFields; fine tune runs from -99 to 99.
constexpr int kDisplayItemMax = 10;
constexpr int kFineTuneLimit = 99;
constexpr int kDisplaySpeedMax = 8;

// An empty path means no disk: letter 0, or a drive with no root. Every caller tests for it before
// reading or writing.
std::filesystem::path ClockFilePath(Context& ctx, char letter) {
    if (letter == 0)
        return {};
    std::filesystem::path root = ctx.drives.RootOf(letter);
    return root.empty() ? root : PathOnWatchDisk(root, kClockFileName);
}

// The file's bytes, or none. A link, a FIFO, a device or a folder reads as no file: following a
// link could copy a file of this computer onto the watch's disk, and a FIFO would block the
// open. A larger file is read up to the limit: the watch's lines are at its start, and the clock
// setting keeps at most 2 KiB of them anyway.
std::string ClockFileBytes(const std::filesystem::path& path) {
    // A failed read gives an empty string, the same as an empty file, so writing keeps no lines
    // and reading leaves the defaults.
    FileRead read = ReadRegularFile(path, {kClockFileLimitBytes, false, true});
    return read.Ok() ? std::move(read.Bytes) : std::string();
}

void AppendLine(std::string& out, std::string_view line) {
    out += line;
    out += kLineEnd;
}

// snprintf ignores arguments the format does not use, so a "%d" call with the defaulted b and c is
// fine; 64 characters hold any three ints.
std::string Formatted(const char* format, int a, int b = 0, int c = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

bool StartsWith(std::string_view line, std::string_view key) {
    // substr clamps to the line's length, so a line shorter than the key compares unequal instead
    // of throwing.
    return line.substr(0, key.size()) == key;
}

std::string_view CutAtFirstUnprintable(std::string_view line) {
    auto end = std::find_if(line.begin(), line.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        // Control bytes and bytes above 0x7F end the line, while 0x7F itself is kept. Example:
        // "UStr=Hi\tyou" gives "UStr=Hi".
        return byte < 0x20 || byte > 0x7F;
    });
    return line.substr(0, static_cast<std::size_t>(end - line.begin()));
}

// The user's own lines of the old file, each with its line end, in their order.
std::string KeptLines(const std::filesystem::path& path) {
    std::string kept;
    std::size_t keptChars = 0;
    std::istringstream in(ClockFileBytes(path));
    TextLineReader reader(in, kWriterReadChars);
    std::string piece;
    bool reachedEnd = false;
    while (reader.Next(piece, reachedEnd)) {
        if (reachedEnd)
            break; // a last line without line end is not kept
        // The cut comes before the key test, so a line that is empty after the cut, or that starts
        // with a replaced key, is dropped.
        std::string_view line = CutAtFirstUnprintable(piece);
        if (line.empty() ||
            std::any_of(kReplacedByClockSetting.begin(), kReplacedByClockSetting.end(),
                        [&](std::string_view key) { return StartsWith(line, key); }))
            continue;
        // The buffer has always held one character per line end.
        keptChars += line.size() + 1;
        // Example: with 2000 characters counted, a 60-character line makes 2061, so it and every
        // line after it are dropped.
        if (keptChars > kKeepBufferChars)
            break;
        AppendLine(kept, line);
    }
    return kept;
}

std::string DateLine(const LocalTime& now) {
    // Eight digits, year, month and day, with month and day zero-padded to two places.
    return std::string(kDateKey) + Formatted("%4d%02d%02d", now.Year, now.Month, now.Day);
}

std::string TimeLine(const LocalTime& now) {
    // Six digits, hour, minute and second, each zero-padded.
    return std::string(kTimeKey) + Formatted("%02d%02d%02d", now.Hour, now.Minute, now.Second);
}

// --- Reading ---

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // -1 marks a non-hex character, which ends ReadPicture's columns.
    return -1;
}

// A decimal integer with optional sign after optional blanks; none when no digit follows.
std::optional<int> LeadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return std::nullopt;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
    return static_cast<int>(negative ? -value : value);
}

void ReadMessage(WatchSettings& settings, std::string_view value) {
    std::string text = WithoutLineEnd(std::string(value));
    // npos from find is larger than kMessageChars, so min cuts at the first NUL or at
    // kMessageChars, whichever comes first.
    text = text.substr(0, std::min(text.find('\0'), std::size_t(kMessageChars)));
    settings.Message = text;
}

void ReadPicture(WatchSettings& settings, std::string_view value) {
    // Columns that are not read stay kPictureEnd, which WriteFactoryClockFile treats as the
    // picture's end. Example: "0aFF1G" sets 0x0A and 0xFF, then stops at "1G"; a lone last digit
    // is ignored.
    settings.Picture.fill(kPictureEnd);
    for (std::size_t column = 0; column < kPictureColumns && 2 * column + 1 < value.size();
         ++column) {
        int high = HexDigit(value[2 * column]);
        int low = HexDigit(value[2 * column + 1]);
        if (high < 0 || low < 0)
            break;
        settings.Picture[column] = static_cast<std::uint8_t>(high * 16 + low);
    }
}

void ReadDisplayItems(WatchSettings& settings, std::string_view value) {
    // Digits give 0 to 9 and letters of either case give 0 to 25, so 'A' and '0' both mean 0.
    // Example: "AB3x" sets items 0, 1 and 3, then stops; later items keep their earlier values.
    for (std::size_t i = 0; i < settings.DisplayItems.size() && i < value.size(); ++i) {
        char c = value[i];
        if (c >= '0' && c <= '9')
            settings.DisplayItems[i] = c - '0';
        else if (c >= 'A' && c <= 'Z')
            settings.DisplayItems[i] = c - 'A';
        else if (c >= 'a' && c <= 'z')
            settings.DisplayItems[i] = c - 'a';
        else
            break;
    }
}

void ReadInteger(int& field, std::string_view value) {
    // A value with no digit leaves the field as it was, which is its reset default when
    // ReadClockFile reads the line.
    if (auto number = LeadingInteger(value))
        field = *number;
}

// The first key found anywhere in the line, in this order, decides what the line sets.
void ReadLine(WatchSettings& settings, std::string_view line) {
    using Reader = void (*)(WatchSettings&, std::string_view);
    struct KeyReader {
        std::string_view Key;
        Reader Read;
    };
    // Order matters: the first key in this table found anywhere in the line wins. A "Demo=" line
    // sets nothing and ends the search. "UStr=Sped=3" sets the message to "Sped=3", because the
    // message key comes before the speed key.
    static constexpr std::array<KeyReader, 7> kReaders{{
        {kDemoKey, [](WatchSettings&, std::string_view) {}},
        {kMessageKey, ReadMessage},
        {kPictureKey, ReadPicture},
        {kDisplayKey, ReadDisplayItems},
        {kFineTuneKey, [](WatchSettings& s, std::string_view v) { ReadInteger(s.FineTune, v); }},
        {kSpeedKey, [](WatchSettings& s, std::string_view v) { ReadInteger(s.DisplaySpeed, v); }},
        {kHourModeKey, [](WatchSettings& s, std::string_view v) { ReadInteger(s.HourMode, v); }},
    }};
    for (const KeyReader& reader : kReaders) {
        std::size_t at = line.find(reader.Key);
        if (at != std::string_view::npos) {
            // The value is everything after the key's first occurrence, to the end of the line.
            reader.Read(settings, line.substr(at + reader.Key.size()));
            return;
        }
    }
}

// ReadClockFile applies these first, so a key the file lacks, or a missing file, leaves these
// values.
void ResetClockFileFields(WatchSettings& settings) {
    settings.Message.clear();
    settings.Picture.fill(kPictureEnd);
    settings.FineTune = 0;
    settings.DisplayItems = kResetDisplayItems;
    settings.DisplaySpeed = 4;
    settings.HourMode = 0;
}

void ClampClockFileFields(WatchSettings& settings) {
    // Example: a display letter 'Z' reads as 25 and becomes 10; "TAdj=-150" becomes -99. The hour
    // mode is left as read.
    for (int& item : settings.DisplayItems)
        item = std::clamp(item, 0, kDisplayItemMax);
    settings.FineTune = std::clamp(settings.FineTune, -kFineTuneLimit, kFineTuneLimit);
    settings.DisplaySpeed = std::clamp(settings.DisplaySpeed, 0, kDisplaySpeedMax);
}

} // namespace

bool WriteClockSetFile(Context& ctx, char letter, int fineTune, FileError* error) {
    std::filesystem::path path = ClockFilePath(ctx, letter);
    if (path.empty()) {
        if (error)
            *error = {ENODEV, std::string("Disk-") + (letter ? letter : '?')};
        return false;
    }
    // The kept lines are read before anything is written, so they come from the file this call
    // replaces.
    std::string kept = KeptLines(path);
    LocalTime now = ctx.clock.Now();
    std::string file;
    AppendLine(file, DateLine(now));
    AppendLine(file, TimeLine(now));
    // Fine tune comes from the argument, while the hour mode comes from the current settings.
    AppendLine(file, std::string(kFineTuneKey) + Formatted("%d", fineTune));
    AppendLine(file, std::string(kHourModeKey) + Formatted("%d", ctx.watchSettings.HourMode));
    file += kept;
    return WriteFileDurably(path, file, error);
}

bool WriteFactoryClockFile(Context& ctx, char letter) {
    // Unlike WriteClockSetFile, this writer reports failure with no error detail and keeps none of
    // the user's lines.
    std::filesystem::path path = ClockFilePath(ctx, letter);
    if (path.empty())
        return false;
    const WatchSettings& settings = ctx.watchSettings;
    LocalTime now = ctx.clock.Now();

    std::string message(kMessageKey);
    for (char c : settings.Message) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes outside 0x20 to 0x7F are skipped rather than ending the text, unlike the cut made
        // on reading.
        if (byte >= 0x20 && byte <= 0x7F)
            message.push_back(c);
    }
    std::string picture(kPictureKey);
    for (std::size_t column = 0; column < kPictureColumns; ++column) {
        if (settings.Picture[column] == kPictureEnd)
            break;
        // Example: columns {0x0A, 0xFF, kPictureEnd} write "UPic=0AFF", which ReadPicture reads
        // back as the same two columns.
        picture += Formatted("%02X", settings.Picture[column]);
    }
    std::string display(kDisplayKey);
    for (int item : settings.DisplayItems)
        display.push_back(static_cast<char>('A' + std::clamp(item, 0, 25)));

    std::string file;
    AppendLine(file, message);
    AppendLine(file, picture);
    AppendLine(file, display);
    AppendLine(file, std::string(kSpeedKey) + Formatted("%d", settings.DisplaySpeed));
    AppendLine(file, std::string(kFineTuneKey) + Formatted("%d", settings.FineTune));
    AppendLine(file, DateLine(now));
    AppendLine(file, TimeLine(now));
    AppendLine(file, std::string(kHourModeKey) + Formatted("%d", settings.HourMode));
    if (!WriteFileDurably(path, file))
        return false;
    // The marker file goes in the folder holding CLOCK.TXT, and only after the file itself was
    // written.
    return WriteMarkerFile(path.parent_path(), {});
}

void ReadClockFile(Context& ctx, char letter) {
    WatchSettings& settings = ctx.watchSettings;
    // Reset happens before the path check, so a missing disk still leaves every field at its
    // default.
    ResetClockFileFields(settings);
    std::filesystem::path path = ClockFilePath(ctx, letter);
    if (!path.empty()) {
        std::istringstream in(ClockFileBytes(path));
        TextLineReader reader(in, kReaderReadChars);
        std::string piece;
        bool reachedEnd = false;
        // Each piece is read in turn, so a later line with the same key sets that field again.
        while (in && reader.Next(piece, reachedEnd))
            ReadLine(settings, piece);
    }
    // Clamping runs even when no file was read; the defaults already lie within the bounds.
    ClampClockFileFields(settings);
}
