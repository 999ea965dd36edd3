#include "data/DayImport.h"

#include "app/Context.h"
#include "data/DayFileFormat.h"
#include "data/MonthSet.h"
#include "data/StepCounters.h"
#include "platform/DiskControl.h"
#include "platform/Drives.h"
#include "platform/Host.h"
#include "watch/WatchDiskNames.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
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
};

bool EndsWithIgnoringCase(std::string_view name, std::string_view suffix) {
    return name.size() >= suffix.size() &&
           SameNameIgnoringCase(name.substr(name.size() - suffix.size()), suffix);
}

bool CollectableTextName(std::string_view name) {
    const auto date = DateOfDayFileName(name);
    return date && InMonthFile(*date) && date->Year >= kFirstTextDayFileYear &&
           date->Year <= kLastTextDayFileYear;
}

// The day files in the watch's root: text files whose name is a date the watch can have
// written, then every binary file, each group sorted by name so that the order does not depend
// on the file system.
std::vector<DayFile> ListDayFiles(const fs::path& root) {
    std::vector<std::string> text, binary;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        if (name.size() != kDayFileNameChars || it->is_directory(typeError))
            continue;
        if (EndsWithIgnoringCase(name, kTextDayFileSuffix) && CollectableTextName(name))
            text.push_back(std::move(name));
        else if (EndsWithIgnoringCase(name, kBinaryDayFileSuffix))
            binary.push_back(std::move(name));
    }
    std::sort(text.begin(), text.end());
    std::sort(binary.begin(), binary.end());
    std::vector<DayFile> files;
    for (auto& name : text)
        files.push_back({std::move(name), false});
    for (auto& name : binary)
        files.push_back({std::move(name), true});
    return files;
}

// "20171031.txt-001": the first number not taken yet; when all are, the last is used again.
fs::path ChooseBackupPath(const fs::path& folder, const std::string& name) {
    fs::path path;
    for (int number = 1; number <= kLastBackupNumber; ++number) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "-%03d", number);
        path = folder / (name + suffix);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(path, ec)))
            break;
    }
    return path;
}

bool CopyToBackup(const fs::path& source, const fs::path& backup) {
    std::error_code ec;
    return fs::copy_file(source, backup, fs::copy_options::overwrite_existing, ec) && !ec;
}

void ShowCollectionError(Context& ctx) {
    ctx.host.ShowMessage(GetMsg(ctx, kMsgCollectionError));
}

// Removes the imported day files from the watch and makes sure the removal reaches its disk
// before the user pulls it out. Returns how many are gone.
int RemoveFromWatch(Context& ctx, const fs::path& root, const std::vector<fs::path>& files) {
    int removed = 0;
    for (const fs::path& file : files) {
        std::error_code ec;
        if (fs::remove(file, ec))
            ++removed;
    }
    if (!files.empty())
        FlushFileSystem(root);
    if (removed < static_cast<int>(files.size()))
        ctx.host.ShowMessage(u"Some day files could not be removed from the watch: their steps "
                             u"are stored, and collecting them again would count them twice");
    return removed;
}

} // namespace

int ImportDayFiles(Context& ctx, char letter, DayImportTotals* brought) {
    if (brought)
        *brought = {};
    const fs::path root = ctx.drives.RootOf(letter);
    ctx.work.CreateWorkFolder(kBackupFolder);
    const fs::path backupFolder = ctx.work.Root() / kBackupFolder;
    if (root.empty())
        return 0;

    // All files are one unit: their months are stored together and only then is anything
    // counted on disk or removed from the watch.
    const CounterSnapshot before = TakeCounterSnapshot(ctx.appSettings);
    MonthSet months(ctx.work);
    std::vector<fs::path> imported;
    const std::vector<DayFile> files = ListDayFiles(root);
    const int found = static_cast<int>(files.size());
    for (int i = 0; i < found; ++i) {
        if (i > 0)
            ctx.host.PumpMessages();
        const DayFile& file = files[i];
        const fs::path source = root / file.Name;
        const fs::path backup = ChooseBackupPath(backupFolder, file.Name);
        if (!CopyToBackup(source, backup)) {
            ShowCollectionError(ctx);
        } else if (file.Binary ? ImportBinaryDayFile(ctx, backup.string(), file.Name, months)
                               : ImportTextDayFile(ctx, backup.string(), file.Name, months)) {
            imported.push_back(source);
        } else {
            ShowCollectionError(ctx);
        }
        ctx.host.ReportProgress(i + 1, found);
    }
    if (imported.empty())
        return 0;

    if (!months.Commit()) {
        // Nothing is stored: take back the counters and leave every day file on the watch.
        RestoreCounters(ctx.appSettings, before);
        ShowCollectionError(ctx);
        return 0;
    }
    WriteCounters(ctx, true);
    if (brought) {
        brought->Steps = static_cast<long long>(ctx.appSettings.TotalSteps) - before.TotalSteps;
        brought->Minutes = static_cast<long long>(ctx.appSettings.TotalPeriod) - before.TotalPeriod;
    }
    return RemoveFromWatch(ctx, root, imported);
}
