#include "data/DayImport.h"

#include "app/Context.h"
#include "app/KeptSettings.h"
#include "data/Digest.h"
#include "data/MonthSet.h"
#include "data/StepCounters.h"
#include "data/StoreCommit.h"
#include "data/StoreMessages.h"
#include "data/StoreRecovery.h"
#include "data/StoreSession.h"
#include "platform/DiskControl.h"
#include "platform/Drives.h"
#include "platform/FileRead.h"
#include "platform/Host.h"
#include "text/Format.h"
#include "text/NewMessages.h"
#include "text/Utf.h"
#include "watch/WatchDiskNames.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kMsgCollectionError = 79; // "### Data Collection Error ###"
constexpr std::string_view kBackupFolder = "Walkabout2";
constexpr int kLastBackupNumber = 99;

struct DayFile {
    std::string Name;
    bool Binary = false;
    DayFileDate Date;
};

bool EndsWithIgnoringCase(std::string_view name, std::string_view suffix) {
    return name.size() >= suffix.size() &&
           SameNameIgnoringCase(name.substr(name.size() - suffix.size()), suffix);
}

// A date a watch can have written; a file named otherwise is left alone on the watch.
std::optional<DayFileDate> CollectableDate(std::string_view name) {
    const auto date = DateOfDayFileName(name);
    if (!date || !InMonthFile(*date) || date->Year < kFirstTextDayFileYear ||
        date->Year > kLastTextDayFileYear)
        return std::nullopt;
    return date;
}

// The day files in the watch's root: text files, then binary files, each group sorted by name
// so that the order does not depend on the file system.
std::vector<DayFile> ListDayFiles(const fs::path& root) {
    std::vector<DayFile> text, binary;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        if (name.size() != kDayFileNameChars || it->is_directory(typeError))
            continue;
        const auto date = CollectableDate(name);
        if (!date)
            continue;
        if (EndsWithIgnoringCase(name, kTextDayFileSuffix))
            text.push_back({std::move(name), false, *date});
        else if (EndsWithIgnoringCase(name, kBinaryDayFileSuffix))
            binary.push_back({std::move(name), true, *date});
    }
    auto byName = [](const DayFile& a, const DayFile& b) { return a.Name < b.Name; };
    std::sort(text.begin(), text.end(), byName);
    std::sort(binary.begin(), binary.end(), byName);
    text.insert(text.end(), binary.begin(), binary.end());
    return text;
}

// The backup folder's names, read once: a backlog of thousands of copies is not probed name by
// name for every day file.
class BackupFolder {
public:
    explicit BackupFolder(fs::path folder) : folder_(std::move(folder)) {
        std::error_code ec;
        for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
            taken_.insert(it->path().filename().string());
    }

    // "20171031.txt-001": the first number not taken yet; when all are, the last one again.
    FileError Keep(const std::string& name, std::string_view bytes, fs::path& kept) {
        FileError error;
        for (int number = 1; number <= kLastBackupNumber; ++number) {
            const std::string backup = Numbered(name, number);
            if (taken_.count(backup))
                continue;
            kept = folder_ / backup;
            error = durable::WriteNew(kept, bytes);
            taken_.insert(backup);
            if (error.Error != EEXIST)
                return error;
        }
        kept = folder_ / Numbered(name, kLastBackupNumber);
        std::error_code ec;
        fs::remove(kept, ec);
        return durable::WriteNew(kept, bytes);
    }

private:
    static std::string Numbered(const std::string& name, int number) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "-%03d", number);
        return name + suffix;
    }

    fs::path folder_;
    std::set<std::string> taken_;
};

// Why a day file stays on the watch, in the user's words.
std::u16string WhyNotRead(Context& ctx, const FileRead& read, std::size_t limit) {
    if (read.Result == FileRead::Status::TooLarge)
        return FormatText(GetMsg(ctx, msg::kLargerThan), {Arg(static_cast<int>(limit))});
    return ReasonText(ctx, ErrorOf(read, {}).Error);
}

// Everything one collection has to say, said in one box at its end.
class CollectionReport {
public:
    explicit CollectionReport(Context& ctx) : ctx_(ctx) {}
    ~CollectionReport() {
        if (!left_.empty()) {
            std::u16string list;
            for (const auto& [name, reason] : left_)
                list += (list.empty() ? u"" : u", ") + FromUtf8(name) + u" (" + reason + u")";
            Add(std::u16string(GetMsg(ctx_, kMsgCollectionError)) + u"\r\n" +
                FormatText(GetMsg(ctx_, msg::kDayFilesLeft), {Arg(list)}));
        }
        if (!text_.empty())
            ctx_.host.ShowMessage(text_);
    }

    void Add(const std::u16string& paragraph) {
        text_ += (text_.empty() ? u"" : u"\r\n\r\n") + paragraph;
    }
    // A file that could not be stored or read back; also what the collection ended with.
    void Add(int message, const FileError& error) {
        NoteCollectionOutcome(ctx_, CollectionOutcome::NotStored);
        Add(FormatText(GetMsg(ctx_, message),
                       {Arg(PathText(error.Path)), Arg(ReasonText(ctx_, error.Error))}));
    }
    void AddNames(int message, const std::vector<std::string>& names, int error = 0) {
        Add(error ? FormatText(GetMsg(ctx_, message),
                               {Arg(JoinNames(names)), Arg(ReasonText(ctx_, error))})
                  : FormatText(GetMsg(ctx_, message), {Arg(JoinNames(names))}));
    }
    void Leave(const std::string& name, std::u16string reason) {
        left_.emplace_back(name, std::move(reason));
    }

private:
    Context& ctx_;
    std::u16string text_;
    std::vector<std::pair<std::string, std::u16string>> left_;
};

bool HasDeletionsFor(const Journal& journal, const std::string& watch) {
    return std::any_of(journal.Deletions.begin(), journal.Deletions.end(),
                       [&](const JournalDeletion& d) { return d.Watch == watch; });
}

} // namespace

int ImportDayFiles(Context& ctx, char letter, DayImportTotals* brought) {
    if (brought)
        *brought = {};
    const fs::path root = ctx.drives.RootOf(letter);
    if (root.empty())
        return 0;
    std::vector<DayFile> files = ListDayFiles(root);
    StoreSession session(ctx);
    if (!session.Ready())
        return 0;
    const std::string watch = VolumeIdentity(root);
    Journal journal = session.PendingJournal();
    const bool pendingHere = HasDeletionsFor(journal, watch);
    if (files.empty() && !pendingHere)
        return 0;
    CollectionReport report(ctx);
    // Steps stored from a disk whose files cannot then be removed would be counted again.
    if (int error = CheckWritable(root)) {
        NoteCollectionOutcome(ctx, CollectionOutcome::DiskNotWritable);
        report.Add(msg::kWatchDiskReadOnly, {error, root});
        return 0;
    }

    // Day files stored by an earlier collection go first, without being counted again.
    std::map<std::string, std::string> storedBefore;
    std::set<std::string> stillListed;
    if (pendingHere) {
        PendingDeletions pending = CompletePendingDeletions(ctx.work, journal, root, watch);
        journal.Deletions = pending.Others;
        journal.Deletions.insert(journal.Deletions.end(), pending.Kept.begin(), pending.Kept.end());
        if (FileError e = WriteJournal(ctx.work, journal); e.Failed()) {
            report.Add(msg::kStoreFailed, e);
            return 0;
        }
        if (!pending.Removed.empty())
            report.AddNames(msg::kAlreadyStored, pending.Removed);
        if (!pending.StillThere.empty())
            report.AddNames(msg::kNotRemoved, pending.StillThere, pending.Error.Error);
        stillListed.insert(pending.StillThere.begin(), pending.StillThere.end());
        storedBefore.insert(pending.Changed.begin(), pending.Changed.end());
        files = ListDayFiles(root);
    }

    ctx.work.CreateWorkFolder(kBackupFolder);
    BackupFolder backups(ctx.work.Root() / kBackupFolder);
    const CounterSnapshot before = TakeCounterSnapshot(ctx.appSettings);
    MonthSet months(ctx.work);
    StoreCommit commit(ctx.work, journal.Deletions);
    FileError storeError; // the first file that could not be written or read
    int imported = 0;
    const int found = static_cast<int>(files.size());
    // A month is staged and let go once the last file of it has been merged: the files come in
    // date order, so a backlog of years holds a month or two at a time.
    std::map<std::pair<int, int>, int> lastFileOfMonth;
    for (int i = 0; i < found; ++i)
        lastFileOfMonth[{files[i].Date.Year, files[i].Date.Month}] = i;
    std::vector<std::vector<std::pair<int, int>>> monthsDoneAfter(files.size());
    for (const auto& [month, last] : lastFileOfMonth)
        monthsDoneAfter[last].push_back(month);
    for (int i = 0; i < found; ++i) {
        if (i > 0) {
            for (const auto& [year, month] : monthsDoneAfter[i - 1])
                months.Stage(year, month, MonthKind::Pedo, commit);
            ctx.host.PumpMessages();
        }
        ctx.host.ReportProgress(i + 1, found);
        const DayFile& file = files[i];
        if (stillListed.count(file.Name))
            continue;
        const std::size_t limit = file.Binary ? kBinaryDayFileLimitBytes : kTextDayFileLimitBytes;
        FileRead read = ReadRegularFile(root / file.Name, {limit, false, false});
        if (read.Result == FileRead::Status::Missing)
            continue;
        if (!read.Ok()) {
            report.Leave(file.Name, WhyNotRead(ctx, read, limit));
            continue;
        }
        std::optional<DayCounts> counts;
        if (file.Binary && !(counts = ReadBinaryDayFile(read.Bytes))) {
            // Kept in the backup folder as it came, though it cannot be imported.
            fs::path kept;
            backups.Keep(file.Name, read.Bytes, kept);
            report.Leave(file.Name, FormatText(GetMsg(ctx, msg::kShorterThan),
                                               {Arg(static_cast<int>(kBinaryDayFileBytes))}));
            continue;
        }
        fs::path backup;
        if (FileError e = backups.Keep(file.Name, read.Bytes, backup); e.Failed()) {
            if (!storeError.Failed())
                storeError = e;
            continue;
        }
        FileError why;
        MonthStepArray* cells = months.Get(file.Date.Year, file.Date.Month, MonthKind::Pedo, &why);
        if (!cells) {
            if (!storeError.Failed())
                storeError = why;
            continue;
        }
        auto stored = storedBefore.find(file.Name);
        DayFileSteps steps;
        if (file.Binary) {
            std::optional<DayCounts> storedCounts;
            if (stored != storedBefore.end())
                storedCounts = ReadBinaryDayFile(stored->second);
            steps = MergeBinaryDayFile(*counts, storedCounts ? &*storedCounts : nullptr,
                                       file.Date.Day, *cells);
        } else {
            const std::string_view storedText = stored != storedBefore.end()
                                                    ? std::string_view(stored->second)
                                                    : std::string_view();
            steps =
                MergeTextDayFile(read.Bytes, stored != storedBefore.end() ? &storedText : nullptr,
                                 file.Date.Day, *cells);
        }
        AddToCareer(ctx.appSettings, steps.Steps, steps.CareerMinutes);
        AddToRunningMissions(ctx.appSettings, steps.Steps, steps.MissionMinutes);
        commit.RemoveAfter({root,
                            {watch, file.Name, read.SizeBytes, read.ModifiedNs,
                             DigestOf(read.Bytes), RelativeToWork(ctx.work, backup)}});
        ++imported;
    }
    if (imported == 0) {
        if (storeError.Failed())
            report.Add(msg::kStoreFailed, storeError);
        return 0;
    }

    // From here to the end of Run() nothing pumps messages or shows a box: no click may change
    // the settings or a month between their staging and their renaming.
    std::string settings;
    FileError why;
    if (months.Stage(commit)) {
        if (!ctx.settingsFile.Prepare(WithKeptSettings(ctx, CounterValues(ctx.appSettings, true)),
                                      settings, why))
            commit.Fail(why);
        else
            commit.Stage(ctx.settingsFile.Path(), settings);
    }
    const StoreOutcome outcome = commit.Run();
    if (outcome.Result != StoreResult::NotStored)
        ForgetKeptSettings(ctx);

    switch (outcome.Result) {
    case StoreResult::NotStored:
        RestoreCounters(ctx.appSettings, before);
        report.Add(msg::kStoreFailed, outcome.Error);
        return 0;
    case StoreResult::Interrupted:
        // The journal holds the change: the next recovery finishes it with these counters.
        report.Add(msg::kStoreUnfinished, outcome.Error);
        break;
    case StoreResult::Stored:
        if (!outcome.NotRemoved.empty())
            report.AddNames(msg::kNotRemoved, outcome.NotRemoved, outcome.Error.Error);
        break;
    }
    if (storeError.Failed())
        report.Add(msg::kStoreFailed, storeError);
    if (brought) {
        brought->Steps = static_cast<long long>(ctx.appSettings.TotalSteps) - before.TotalSteps;
        brought->Minutes = static_cast<long long>(ctx.appSettings.TotalPeriod) - before.TotalPeriod;
    }
    return imported;
}
