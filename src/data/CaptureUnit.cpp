#include "data/CaptureUnit.h"

#include "app/Context.h"
#include "app/KeptSettings.h"
#include "data/StoreCommit.h"
#include "data/StoreMessages.h"
#include "platform/Host.h"
#include "text/NewMessages.h"

CaptureUnit::CaptureUnit(Context& ctx, Records records)
    : ctx_(ctx), snapshot_(TakeCounterSnapshot(ctx.appSettings)), months_(ctx.work),
      records_(records), watch_(ctx.watch.ModelCode) {
    if (records_ == Records::Kept) {
        // Without it, a record handed out again could not be told from a new one.
        if (auto ledger = ReadLedger(ctx.work, error_))
            ledger_ = std::move(*ledger);
        else
            failed_ = true;
    }
}

MonthStepArray* CaptureUnit::Month(int year, int month, MonthKind kind) {
    if (failed_)
        return nullptr;
    MonthStepArray* cells = months_.Get(year, month, kind, &error_);
    if (!cells)
        failed_ = true;
    return cells;
}

std::vector<std::uint16_t> CaptureUnit::NewCounts(const CapturedRecord& record,
                                                  const std::vector<std::uint16_t>& counts) {
    if (records_ != Records::Kept)
        return counts;
    ledgerChanged_ = true;
    return ExcessOver(ledger_.Watches[watch_][record], counts);
}

bool CaptureUnit::Store(bool periods) {
    if (!failed_) {
        bool readable = true;
        auto journal = ReadJournal(ctx_.work, readable, error_);
        StoreCommit commit(ctx_.work,
                           journal ? journal->Deletions : std::vector<JournalDeletion>{});
        if (!readable)
            commit.Fail(error_);
        // Nothing between the staging and the renaming pumps messages or shows a box.
        std::string settings;
        FileError why;
        if (months_.Stage(commit)) {
            if (!ctx_.settingsFile.Prepare(
                    WithKeptSettings(ctx_, CounterValues(ctx_.appSettings, periods)), settings,
                    why))
                commit.Fail(why);
            else if (commit.Stage(ctx_.settingsFile.Path(), settings) && ledgerChanged_)
                commit.Stage(LedgerPath(ctx_.work), EncodeLedger(ledger_));
        }
        const StoreOutcome outcome = commit.Run();
        if (outcome.Result != StoreResult::NotStored)
            ForgetKeptSettings(ctx_);
        inPlace_ = outcome.Result == StoreResult::Stored;
        if (inPlace_)
            return true;
        if (outcome.Result == StoreResult::Interrupted) {
            // In the journal: the next recovery puts it in place with these counters.
            NoteCollectionOutcome(ctx_, CollectionOutcome::NotStored);
            TellStoreProblem(ctx_, msg::kStoreUnfinished, outcome.Error);
            return true;
        }
        error_ = outcome.Error;
    }
    failed_ = true;
    Abandon();
    NoteCollectionOutcome(ctx_, CollectionOutcome::NotStored);
    TellStoreProblem(ctx_, msg::kStoreFailed, error_);
    return false;
}

void CaptureUnit::Abandon() {
    RestoreCounters(ctx_.appSettings, snapshot_);
}

void CaptureUnit::ForgetRecords() {
    if (!ledger_.Watches.erase(watch_))
        return;
    // Should this fail, the records stay listed: a record of one of those hours handed out
    // later adds what exceeds them, which is what a new record of an hour brings anyway.
    if (ledger_.Watches.empty()) {
        durable::Remove(LedgerPath(ctx_.work));
        durable::FlushFolder(ctx_.work.Root());
    } else {
        WriteFileDurably(LedgerPath(ctx_.work), EncodeLedger(ledger_));
    }
}
