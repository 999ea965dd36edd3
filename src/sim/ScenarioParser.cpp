// Reading the scenario text format (docs/simulator.md): one keyword and its values a line.

#include "sim/Scenario.h"

#include "platform/FileRead.h"
#include "platform/SystemError.h"
#include "sim/ScenarioText.h"
#include "sim/SimTime.h"

#include <algorithm>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace scenariotext;

constexpr std::size_t kDayFileBytes = 3072; // binary day file: six blocks of four hours
// The largest signed 32-bit value, so any accepted time fits the uint32 field of ScenarioEvent.
constexpr int kMaxPlugMilliseconds = 0x7FFFFFFF;
// Far above any scenario written by hand; a larger file is a mistake, not a scenario.
constexpr std::size_t kScenarioLimitBytes = 16 * 1024 * 1024;

// The names accepted after 'fault noanswer' or 'fault check' to limit the fault to one command.
const std::map<std::string_view, WatchCommand> kCommandNames{
    {"status", WatchCommand::ReadStatus},   {"write", WatchCommand::WriteSettings},
    {"block", WatchCommand::ReadDataBlock}, {"end", WatchCommand::EndDataRead},
    {"next", WatchCommand::ReadNextBlock},  {"totals", WatchCommand::ReadDayTotals},
    {"clear", WatchCommand::ClearData},
};

// Takes the text one line at a time through Handle, then resolves and sorts the timeline in
// Finish; after either returns false, error holds the message. Every keyword except declarations
// and timeline lines acts on the most recently declared watch.
class Parser {
public:
    explicit Parser(fs::path folder) : folder_(std::move(folder)) {}

    bool Handle(const Line& line);
    bool Finish();

    Scenario scenario;
    std::string error;

private:
    using Handler = bool (Parser::*)(const Line&);
    // Keyword to handler. 'disk' and 'command' share Declare, 'suffix' and 'revision' share
    // SignatureChar, and 'plug' and 'unplug' share Timeline; each shared handler tells them apart
    // by Tokens[0].
    static const std::map<std::string_view, Handler> kHandlers;

    // Always returns false, so a handler can end with return Fail(...).
    bool Fail(const Line& line, const std::string& message) {
        error = "line " + std::to_string(line.Number) + ": " + message;
        return false;
    }
    bool Usage(const Line& line, std::string_view form) {
        return Fail(line, "expected '" + std::string(form) + "'");
    }
    // Valid only once a watch exists; Handle checks that before any handler that uses it runs.
    ScenarioWatch& Current() { return scenario.Watches.back(); }
    std::string& FileContent(const std::string& name);

    bool Declare(const Line& line);
    bool Letter(const Line& line);
    bool Device(const Line& line);
    bool Folder(const Line& line);
    bool Copy(const Line& line);
    bool File(const Line& line);
    bool TextLine(const Line& line);
    bool BinaryDayFile(const Line& line);
    bool Model(const Line& line);
    bool SignatureChar(const Line& line);
    bool Commands(const Line& line);
    bool SignatureAt(const Line& line);
    bool ClockOffset(const Line& line);
    bool LastSet(const Line& line);
    bool FineTune(const Line& line);
    bool HourMode(const Line& line);
    bool Blocks(const Line& line);
    bool Format(const Line& line);
    bool Steps(const Line& line);
    bool HourSteps(const Line& line);
    bool DayTotal(const Line& line);
    bool Fault(const Line& line);
    bool Access(const Line& line);
    bool Timeline(const Line& line);

    fs::path folder_;
    // Events keep the watch's name until Finish, since a timeline line may name a watch declared
    // further down.
    std::vector<std::pair<std::string, ScenarioEvent>> events_; // watch name, event
};

const std::map<std::string_view, Parser::Handler> Parser::kHandlers{
    {"disk", &Parser::Declare},
    {"command", &Parser::Declare},
    {"letter", &Parser::Letter},
    {"device", &Parser::Device},
    {"folder", &Parser::Folder},
    {"copy", &Parser::Copy},
    {"file", &Parser::File},
    {"line", &Parser::TextLine},
    {"pdo", &Parser::BinaryDayFile},
    {"model", &Parser::Model},
    {"suffix", &Parser::SignatureChar},
    {"revision", &Parser::SignatureChar},
    {"commands", &Parser::Commands},
    {"signature-at", &Parser::SignatureAt},
    {"clock-offset", &Parser::ClockOffset},
    {"last-set", &Parser::LastSet},
    {"fine-tune", &Parser::FineTune},
    {"hour-mode", &Parser::HourMode},
    {"blocks", &Parser::Blocks},
    {"format", &Parser::Format},
    {"steps", &Parser::Steps},
    {"hour", &Parser::HourSteps},
    {"day", &Parser::DayTotal},
    {"fault", &Parser::Fault},
    {"access", &Parser::Access},
    {"plug", &Parser::Timeline},
    {"unplug", &Parser::Timeline},
};

bool Parser::Handle(const Line& line) {
    // A line without tokens is accepted and changes nothing.
    if (line.Tokens.empty())
        return true;
    auto handler = kHandlers.find(line.Tokens[0]);
    if (handler == kHandlers.end())
        return Fail(line, "unknown keyword '" + std::string(line.Tokens[0]) + "'");
    bool declaresOrTimeline =
        handler->second == &Parser::Declare || handler->second == &Parser::Timeline;
    // Only declarations and timeline lines may come before the first watch.
    if (!declaresOrTimeline && scenario.Watches.empty())
        return Fail(line, "'" + std::string(line.Tokens[0]) +
                              "' before any 'disk NAME' or 'command NAME' line");
    return (this->*handler->second)(line);
}

bool Parser::Declare(const Line& line) {
    if (line.Tokens.size() != 2 || !IsName(line.Tokens[1]))
        return Usage(line, std::string(line.Tokens[0]) + " NAME");
    std::string name(line.Tokens[1]);
    // A repeated name is refused, citing the line of the earlier declaration.
    for (const ScenarioWatch& w : scenario.Watches)
        if (w.Name == name)
            return Fail(line, "a watch named '" + name + "' exists already (line " +
                                  std::to_string(w.Line) + ")");
    ScenarioWatch watch;
    watch.Name = name;
    watch.Line = line.Number;
    watch.CommandChannel = line.Tokens[0] == "command";
    // Defaults: a device path under /dev/sim named after the watch, and for a command watch an
    // identity that is signed with its commands flag on; 'device', 'model' and 'commands' lines
    // change these later.
    watch.DevicePath = "/dev/sim/" + name;
    watch.Identity.Signed = watch.CommandChannel;
    watch.Identity.CommandsFlag = watch.CommandChannel;
    scenario.Watches.push_back(std::move(watch));
    return true;
}

bool Parser::Letter(const Line& line) {
    if (line.Tokens.size() != 2)
        return Usage(line, "letter X");
    std::string_view v = line.Tokens[1];
    if (v == "none") {
        Current().Letter = 0;
        return true;
    }
    // Clearing bit 0x20 turns an ASCII lowercase letter into uppercase, so 'e' gives 'E'; any
    // other character, or more than one, ends up outside A..Z and is refused.
    char c = v.size() == 1 ? static_cast<char>(v[0] & ~0x20) : 0;
    if (c < 'A' || c > 'Z')
        return Fail(line,
                    "'letter' takes a drive letter A..Z or 'none', not '" + std::string(v) + "'");
    Current().Letter = c;
    return true;
}

bool Parser::Device(const Line& line) {
    // Only a path starting with '/' is accepted.
    if (line.Tokens.size() != 2 || line.Tokens[1].front() != '/')
        return Usage(line, "device /PATH");
    Current().DevicePath = std::string(line.Tokens[1]);
    return true;
}

bool Parser::Folder(const Line& line) {
    if (line.Tokens.size() < 2)
        return Usage(line, "folder PATH");
    // std::filesystem's operator/ keeps an absolute path as it is and puts a relative one under
    // the scenario's folder.
    Current().Folder = folder_ / fs::path(std::string(RestAfter(line, 1)));
    return true;
}

bool Parser::Copy(const Line& line) {
    if (line.Tokens.size() < 2)
        return Usage(line, "copy FOLDER");
    Current().CopyFrom.push_back(folder_ / fs::path(std::string(RestAfter(line, 1))));
    return true;
}

// Finds the named file or appends an empty one, so files keep the order of their first mention.
// The returned reference points into the vector and is used before any other file is added.
std::string& Parser::FileContent(const std::string& name) {
    auto& files = Current().Files;
    auto it = std::find_if(files.begin(), files.end(),
                           [&](const auto& file) { return file.first == name; });
    if (it != files.end())
        return it->second;
    return files.emplace_back(name, std::string()).second;
}

bool Parser::File(const Line& line) {
    if (line.Tokens.size() != 2 || !IsFileName(line.Tokens[1]))
        return Usage(line, "file NAME");
    // A new file starts empty; an existing one keeps its content.
    FileContent(std::string(line.Tokens[1]));
    return true;
}

bool Parser::TextLine(const Line& line) {
    if (line.Tokens.size() < 2 || !IsFileName(line.Tokens[1]))
        return Usage(line, "line NAME TEXT");
    // Each line appends its text with a CRLF ending: two 'line A.TXT x' lines give "x\r\nx\r\n".
    FileContent(std::string(line.Tokens[1])) += std::string(RestAfter(line, 2)) + "\r\n";
    return true;
}

bool Parser::BinaryDayFile(const Line& line) {
    int h = 0, m = 0, s = 0;
    std::vector<std::uint32_t> counts;
    if (line.Tokens.size() < 4 || !IsFileName(line.Tokens[1]) ||
        !ParseClockTime(line.Tokens[2], false, h, m, s) || !ParseCounts(line.Tokens, 3, counts))
        return Usage(line, "pdo NAME HH:MM COUNT...");
    // The start minute plus one count per minute must fit in 1440 minutes, so 23:58 takes at most
    // two counts.
    if (static_cast<std::size_t>(h * 60 + m) + counts.size() > 1440)
        return Fail(line, "the counts run past the end of the day");
    std::string& bytes = FileContent(std::string(line.Tokens[1]));
    // Resizing to the fixed size keeps what earlier 'pdo' lines wrote into the same file and pads
    // the rest with zeros.
    bytes.resize(kDayFileBytes, '\0');
    for (std::size_t i = 0; i < counts.size(); ++i) {
        int minuteOfDay = h * 60 + m + static_cast<int>(i);
        int hour = minuteOfDay / 60, minute = minuteOfDay % 60;
        // Four-hour blocks of 512 bytes, 120 bytes per hour and two per minute: 13:05 lands at
        // 3*512 + 1*120 + 5*2 = 1666. The last 32 bytes of each block are never written.
        std::size_t at = static_cast<std::size_t>((hour / 4) * 512 + (hour % 4) * 120 + minute * 2);
        // Counts above 0xFFFF are capped, and each is stored high byte first.
        std::uint32_t v = std::min<std::uint32_t>(counts[i], 0xFFFF);
        bytes[at] = static_cast<char>(v >> 8);
        bytes[at + 1] = static_cast<char>(v & 0xFF);
    }
    return true;
}

bool Parser::Model(const Line& line) {
    std::string_view v = line.Tokens.size() == 2 ? line.Tokens[1] : std::string_view();
    if (v.size() != 3 || !IsName(v))
        return Fail(line, "'model' takes a three-character model code such as RT7");
    Current().Identity.ModelCode = std::string(v);
    // A model also marks the identity signed, even for a disk watch; Finish requires a model for
    // every command watch.
    Current().Identity.Signed = true;
    Current().ModelGiven = true;
    return true;
}

// The keyword picks the field: 'suffix' sets Suffix and 'revision' sets Revision.
bool Parser::SignatureChar(const Line& line) {
    if (line.Tokens.size() != 2 || !IsSignatureChar(line.Tokens[1]))
        return Fail(line, "'" + std::string(line.Tokens[0]) + "' takes one character");
    (line.Tokens[0] == "suffix" ? Current().Identity.Suffix : Current().Identity.Revision) =
        line.Tokens[1][0];
    return true;
}

bool Parser::Commands(const Line& line) {
    if (line.Tokens.size() != 2 || (line.Tokens[1] != "on" && line.Tokens[1] != "off"))
        return Usage(line, "commands on|off");
    Current().Identity.CommandsFlag = line.Tokens[1] == "on";
    return true;
}

bool Parser::SignatureAt(const Line& line) {
    long long at = 0;
    if (line.Tokens.size() != 2 ||
        !ParseIntIn(line.Tokens[1], simlayout::kSignatureFirst, simlayout::kSignatureLast, at))
        return Fail(line, "'signature-at' takes a byte position " +
                              std::to_string(simlayout::kSignatureFirst) + ".." +
                              std::to_string(simlayout::kSignatureLast));
    Current().Identity.SignatureAt = static_cast<int>(at);
    return true;
}

bool Parser::ClockOffset(const Line& line) {
    long long seconds = 0;
    if (line.Tokens.size() != 2 || !ParseIntIn(line.Tokens[1], -3153600000, 3153600000, seconds))
        return Usage(line, "clock-offset SECONDS");
    Current().ClockOffsetSeconds = seconds;
    return true;
}

bool Parser::LastSet(const Line& line) {
    ScenarioWatch& w = Current();
    const auto& t = line.Tokens;
    long long ago = 0;
    ScenarioDate date;
    LocalTime at;
    // Each form clears the other optional, so a watch's last 'last-set' line decides. The absolute
    // form takes only a date that is not relative.
    if (t.size() == 2 && t[1] == "never") {
        w.LastSet.reset();
        w.LastSetAgo.reset();
    } else if (t.size() == 3 && t[1] == "ago" && ParseIntIn(t[2], 0, 3153600000, ago)) {
        w.LastSet.reset();
        w.LastSetAgo = ago;
    } else if (t.size() == 3 && ParseDate(t[1], date) && !date.Relative &&
               ParseClockTime(t[2], true, at.Hour, at.Minute, at.Second)) {
        at.Year = date.Year;
        at.Month = date.Month;
        at.Day = date.Day;
        w.LastSet = at;
        w.LastSetAgo.reset();
    } else {
        return Usage(line, "last-set never | last-set YYYY-MM-DD HH:MM:SS | last-set ago SECONDS");
    }
    return true;
}

bool Parser::FineTune(const Line& line) {
    long long v = 0;
    if (line.Tokens.size() != 2 || !ParseIntIn(line.Tokens[1], -128, 127, v))
        return Usage(line, "fine-tune -128..127");
    Current().FineTune = static_cast<int>(v);
    return true;
}

bool Parser::HourMode(const Line& line) {
    if (line.Tokens.size() != 2 || (line.Tokens[1] != "12" && line.Tokens[1] != "24"))
        return Usage(line, "hour-mode 12|24");
    Current().HourMode12 = line.Tokens[1] == "12";
    return true;
}

bool Parser::Blocks(const Line& line) {
    if (line.Tokens.size() != 2 || (line.Tokens[1] != "low" && line.Tokens[1] != "high"))
        return Usage(line, "blocks low|high");
    Current().Blocks =
        line.Tokens[1] == "low" ? SimWatchData::BlockArea::Low : SimWatchData::BlockArea::High;
    return true;
}

bool Parser::Format(const Line& line) {
    if (line.Tokens.size() != 2 || (line.Tokens[1] != "blocks" && line.Tokens[1] != "stream"))
        return Usage(line, "format blocks|stream");
    Current().Format = line.Tokens[1] == "blocks" ? SimDataFormat::Blocks : SimDataFormat::Stream;
    return true;
}

bool Parser::Steps(const Line& line) {
    ScenarioSteps steps;
    int s = 0;
    steps.Line = line.Number;
    // The date may be absolute or relative; each entry of Counts covers one minute from HH:MM on.
    if (line.Tokens.size() < 4 || !ParseDate(line.Tokens[1], steps.Date) ||
        !ParseClockTime(line.Tokens[2], false, steps.Hour, steps.Minute, s) ||
        !ParseCounts(line.Tokens, 3, steps.Counts))
        return Usage(line, "steps DATE HH:MM COUNT... (COUNT: N or NxMINUTES)");
    // The same end-of-day check as for 'pdo' lines.
    if (static_cast<std::size_t>(steps.Hour * 60 + steps.Minute) + steps.Counts.size() > 1440)
        return Fail(line, "the counts run past the end of the day");
    Current().Steps.push_back(std::move(steps));
    return true;
}

bool Parser::HourSteps(const Line& line) {
    ScenarioSteps steps;
    long long hour = 0, total = 0;
    steps.Line = line.Number;
    if (line.Tokens.size() != 4 || !ParseDate(line.Tokens[1], steps.Date) ||
        !ParseIntIn(line.Tokens[2], 0, 23, hour) || !ParseIntIn(line.Tokens[3], 0, 3932100, total))
        return Usage(line, "hour DATE HH STEPS");
    // Spread evenly over the hour; the first minutes take what does not divide.
    steps.Hour = static_cast<int>(hour);
    // For 130 steps each minute gets 2 and the first 10 get one more: 10*3 + 50*2 = 130. Minute
    // stays 0, so the counts start at HH:00.
    for (int m = 0; m < 60; ++m)
        steps.Counts.push_back(static_cast<std::uint32_t>(total / 60 + (m < total % 60 ? 1 : 0)));
    Current().Steps.push_back(std::move(steps));
    return true;
}

bool Parser::DayTotal(const Line& line) {
    ScenarioSteps steps;
    long long total = 0;
    steps.Line = line.Number;
    steps.StepKind = ScenarioSteps::Kind::DayTotal;
    if (line.Tokens.size() != 3 || !ParseDate(line.Tokens[1], steps.Date) ||
        !ParseIntIn(line.Tokens[2], 0, 0xFFFFFF, total))
        return Usage(line, "day DATE STEPS");
    // A day total is one count with no minute detail.
    steps.Counts.push_back(static_cast<std::uint32_t>(total));
    Current().Steps.push_back(std::move(steps));
    return true;
}

bool Parser::Fault(const Line& line) {
    ScenarioWatch& w = Current();
    const auto& t = line.Tokens;
    long long count = 0;
    // 'endless', 'gone N' and the two answer faults set separate fields, so several fault lines
    // combine; a later 'gone' replaces an earlier count.
    if (t.size() == 2 && t[1] == "endless") {
        w.StreamNeverEnds = true;
    } else if (t.size() == 3 && t[1] == "gone" && ParseIntIn(t[2], 0, 1000000000, count)) {
        w.GoneAfter = static_cast<int>(count);
    } else if ((t.size() == 2 || t.size() == 3) && (t[1] == "noanswer" || t[1] == "check")) {
        SimFault fault = t[1] == "noanswer" ? SimFault::NoAnswer : SimFault::CheckCondition;
        // Without a command the fault covers every command. With one it is appended to
        // CommandFaults, so repeated lines accumulate.
        if (t.size() == 2) {
            w.AllCommandsFault = fault;
            return true;
        }
        auto command = kCommandNames.find(t[2]);
        if (command == kCommandNames.end())
            return Fail(line, "unknown command '" + std::string(t[2]) +
                                  "' (status, write, block, end, next, totals, clear)");
        w.CommandFaults.emplace_back(command->second, fault);
    } else {
        return Usage(line, "fault noanswer|check [COMMAND] | fault gone N | fault endless");
    }
    return true;
}

bool Parser::Access(const Line& line) {
    const auto& t = line.Tokens;
    if (t.size() == 2 && t[1] == "open")
        Current().Access = SimAccess::Open;
    else if (t.size() == 2 && t[1] == "refused")
        Current().Access = SimAccess::Refused;
    else if (t.size() == 2 && t[1] == "no-sg")
        Current().Access = SimAccess::NoGenericNode;
    else
        return Usage(line, "access open|refused|no-sg");
    return true;
}

bool Parser::Timeline(const Line& line) {
    const auto& t = line.Tokens;
    long long at = 0;
    bool plug = t[0] == "plug";
    // 'plug NAME' alone means at 0 ms; 'unplug' always needs 'at MILLISECONDS'.
    bool ok = (t.size() == 2 && plug) ||
              (t.size() == 4 && t[2] == "at" && ParseIntIn(t[3], 0, kMaxPlugMilliseconds, at));
    if (!ok || !IsName(t[1]))
        return Usage(line, std::string(t[0]) + " NAME at MILLISECONDS");
    // Watch index 0 is a placeholder until Finish resolves the name.
    events_.emplace_back(std::string(t[1]),
                         ScenarioEvent{static_cast<std::uint32_t>(at), 0, plug, line.Number});
    return true;
}

bool Parser::Finish() {
    for (const ScenarioWatch& w : scenario.Watches) {
        // Errors about a watch are reported at the line of its declaration.
        Line declared{w.Line, {}, {}};
        if (!w.CommandChannel && !w.Letter)
            return Fail(declared, "disk watch '" + w.Name + "' needs a 'letter'");
        if (w.CommandChannel && !w.ModelGiven)
            return Fail(declared, "command watch '" + w.Name + "' needs a 'model'");
        // Each watch is compared only with those declared before it, so a clash is reported once,
        // at the later watch's line.
        for (const ScenarioWatch& other : scenario.Watches) {
            if (&other == &w)
                break;
            if (other.DevicePath == w.DevicePath)
                return Fail(declared, "watches '" + other.Name + "' and '" + w.Name +
                                          "' have the same device " + w.DevicePath);
        }
    }
    std::vector<bool> mentioned(scenario.Watches.size(), false);
    for (auto& named : events_) {
        const std::string& name = named.first;
        ScenarioEvent& event = named.second;
        auto it = std::find_if(scenario.Watches.begin(), scenario.Watches.end(),
                               [&](const ScenarioWatch& w) { return w.Name == name; });
        // An unknown name is reported at the timeline line that used it.
        if (it == scenario.Watches.end())
            return Fail(Line{event.Line, {}, {}}, "no watch named '" + name + "'");
        event.Watch = static_cast<std::size_t>(it - scenario.Watches.begin());
        mentioned[event.Watch] = true;
        scenario.Events.push_back(event);
    }
    // A watch the timeline never mentions is there from the start.
    for (std::size_t i = 0; i < mentioned.size(); ++i)
        if (!mentioned[i])
            scenario.Events.push_back({0, i, true, scenario.Watches[i].Line});
    // stable_sort keeps equal times in written order. The implicit plugs were appended after all
    // written events, so at 0 ms they follow any written event at 0 ms.
    std::stable_sort(scenario.Events.begin(), scenario.Events.end(),
                     [](const ScenarioEvent& a, const ScenarioEvent& b) {
                         return a.AtMilliseconds < b.AtMilliseconds;
                     });
    return true;
}

} // namespace

std::optional<Scenario> ParseScenario(std::string_view text, const fs::path& folder,
                                      std::string& error) {
    Parser parser(folder);
    int number = 0;
    // The loop runs at least once, so an empty text is one empty line numbered 1; a trailing
    // newline ends the loop without an extra line.
    while (!text.empty() || number == 0) {
        std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!parser.Handle(SplitLine(++number, raw))) {
            error = parser.error;
            return std::nullopt;
        }
    }
    if (!parser.Finish()) {
        error = parser.error;
        return std::nullopt;
    }
    return std::move(parser.scenario);
}

std::optional<Scenario> LoadScenario(const fs::path& file, std::string& error) {
    // The file may come from anyone: a link is not followed and a FIFO or a device is not
    // waited on.
    FileRead read = ReadRegularFile(file, {kScenarioLimitBytes, false, false});
    switch (read.Result) {
    case FileRead::Status::Read:
        break;
    case FileRead::Status::Missing:
        error = file.string() + ": no such file";
        return std::nullopt;
    case FileRead::Status::NotRegular:
        error = file.string() + ": not a regular file (a link, a folder, a FIFO or a device is not "
                                "read)";
        return std::nullopt;
    case FileRead::Status::TooLarge:
        error = file.string() + ": larger than 16 MiB, not read";
        return std::nullopt;
    case FileRead::Status::Failed:
        error = file.string() + ": cannot be read: " + SystemErrorText(read.Error);
        return std::nullopt;
    }
    // Relative folders resolve against the scenario file's own folder, and a parse error reads
    // "FILE, line N: ...".
    std::optional<Scenario> scenario = ParseScenario(read.Bytes, file.parent_path(), error);
    if (!scenario)
        error = file.string() + ", " + error;
    return scenario;
}
