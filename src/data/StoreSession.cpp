/*
 * Takes the working folder for one change of the stored steps and, at program start, tidies it.
 * The StoreSession constructor works in a fixed order: lock, finish an interrupted journal, remove
 * leftovers, load the pending journal, check the settings file, read the counters again. Each
 * early return first notes the collection outcome and tells the user, so the session stays not
 * ready. OpenWorkFolderAtStart takes a short-lived lock of its own and releases it before the
 * settings are loaded.
 */
#include "data/StoreSession.h"

#include "app/Context.h"
#include "app/SettingKeys.h"
#include "data/StoreCommit.h"
#include "data/StoreMessages.h"
#include "data/StoreRecovery.h"
#include "platform/Host.h"
#include "text/Format.h"
#include "text/NewMessages.h"

namespace {

// Names the file the stopped recovery concerned, the reason, and the journal's path.
void TellBlocked(Context& ctx, const RecoveryOutcome& outcome) {
    ctx.host.ShowMessage(
        FormatText(GetMsg(ctx, msg::kRecoveryBlocked),
                   {Arg(PathText(outcome.Error.Path)), Arg(ReasonText(ctx, outcome.Error.Error)),
                    Arg(PathText(JournalPath(ctx.work)))}));
}

// The file is the truth: another program may have added to the counters since they were read.
// A key the file does not have keeps the value held.
void ReadCountersAgain(Context& ctx) {
    AppSettings& s = ctx.appSettings;
    const SettingsValues file(ctx.settingsFile);
    s.TotalSteps = file.ReadInt(keys::TotalSteps, s.TotalSteps);
    s.TotalPeriod = file.ReadInt(keys::TotalPeriod, s.TotalPeriod);
    s.MissionA.CurSteps = file.ReadInt(keys::MissionA.CurSteps, s.MissionA.CurSteps);
    s.MissionA.CurPeriodM = file.ReadInt(keys::MissionA.CurPeriodM, s.MissionA.CurPeriodM);
    s.MissionB.CurSteps = file.ReadInt(keys::MissionB.CurSteps, s.MissionB.CurSteps);
    s.MissionB.CurPeriodM = file.ReadInt(keys::MissionB.CurPeriodM, s.MissionB.CurPeriodM);
}

} // namespace

StoreSession::StoreSession(Context& ctx) {
    const std::filesystem::path& root = ctx.work.Root();
    // The first try never waits, so a busy folder can be reported or skipped before anything
    // blocks.
    FolderLock::Outcome taken = lock_.Take(root, false);
    if (taken == FolderLock::Outcome::Busy && ctx.waitForStore) {
        ctx.host.SetStatus(FormatText(GetMsg(ctx, msg::kFolderBusyWait), {Arg(PathText(root))}));
        // Blocks until the other program lets go; the status line first says why nothing moves
        // meanwhile.
        taken = lock_.Take(root, true);
    }
    // Still busy here only when waiting was not allowed: nothing is stored this time.
    if (taken == FolderLock::Outcome::Busy) {
        NoteCollectionOutcome(ctx, CollectionOutcome::NotStored);
        ctx.host.ShowMessage(FormatText(GetMsg(ctx, msg::kFolderBusySkip), {Arg(PathText(root))}));
        return;
    }
    if (taken == FolderLock::Outcome::Failed) {
        NoteCollectionOutcome(ctx, CollectionOutcome::NotStored);
        TellStoreProblem(ctx, msg::kStoreFailed, {lock_.Error(), root});
        return;
    }

    // An interrupted change is finished first, so the leftovers removed and the counters read
    // afterwards belong to a finished state.
    RecoveryOutcome recovery = FinishJournal(ctx.work);
    if (recovery.Blocked) {
        NoteCollectionOutcome(ctx, CollectionOutcome::JournalStuck);
        TellBlocked(ctx, recovery);
        return;
    }
    RemoveLeftovers(ctx.work);
    bool readable = true;
    FileError error;
    // Only a journal that was read replaces the default-constructed journal_.
    if (auto journal = ReadJournal(ctx.work, readable, error))
        journal_ = std::move(*journal);

    // A settings file that cannot be read stops the session before any counter is read again.
    if (!ctx.settingsFile.Readable(error)) {
        NoteCollectionOutcome(ctx, CollectionOutcome::NotStored);
        TellStoreProblem(ctx, msg::kSettingsUnreadable, error);
        return;
    }
    ReadCountersAgain(ctx);
    // Set last, so every early return above leaves Ready() false.
    ready_ = true;
}

void OpenWorkFolderAtStart(Context& ctx) {
    RecoveryOutcome recovery;
    {
        // Another program holding the folder is storing steps now: the journal is its own.
        FolderLock lock;
        // No waiting here: when another program holds the folder, recovery and cleanup are skipped
        // and recovery keeps its default value.
        if (lock.Take(ctx.work.Root(), false) == FolderLock::Outcome::Taken) {
            recovery = FinishJournal(ctx.work);
            if (!recovery.Blocked)
                RemoveLeftovers(ctx.work);
        }
    }
    LoadSettingsAtStart(ctx);
    if (recovery.Blocked)
        TellBlocked(ctx, recovery);
}
