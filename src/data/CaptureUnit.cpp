#include "data/CaptureUnit.h"

#include "app/Context.h"
#include "data/StoreCommit.h"
#include "data/StoreMessages.h"
#include "platform/Host.h"
#include "text/NewMessages.h"

CaptureUnit::CaptureUnit(Context& ctx)
    : ctx_(ctx), snapshot_(TakeCounterSnapshot(ctx.appSettings)), months_(ctx.work) {}

MonthStepArray* CaptureUnit::Month(int year, int month, MonthKind kind) {
    if (failed_)
        return nullptr;
    MonthStepArray* cells = months_.Get(year, month, kind, &error_);
    if (!cells)
        failed_ = true;
    return cells;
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
            if (!ctx_.settingsFile.Prepare(CounterValues(ctx_.appSettings, periods), settings, why))
                commit.Fail(why);
            else
                commit.Stage(ctx_.settingsFile.Path(), settings);
        }
        const StoreOutcome outcome = commit.Run();
        if (outcome.Result == StoreResult::Stored)
            return true;
        if (outcome.Result == StoreResult::Interrupted) {
            // In the journal: the next recovery puts it in place with these counters.
            TellStoreProblem(ctx_, msg::kStoreUnfinished, outcome.Error);
            return true;
        }
        error_ = outcome.Error;
    }
    failed_ = true;
    Abandon();
    TellStoreProblem(ctx_, msg::kStoreFailed, error_);
    return false;
}

void CaptureUnit::Abandon() {
    RestoreCounters(ctx_.appSettings, snapshot_);
}
