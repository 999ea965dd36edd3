#pragma once

#include "data/CaptureLedger.h"
#include "data/MonthSet.h"
#include "data/StepCounters.h"

struct Context;

// One capture procedure as one change: the months it touches are held in memory and stored,
// with the counters (and, for a procedure whose records the watch forgets once told, what it
// stored of each record), in one durable change at its end; the counters it raised are taken
// back when they cannot be stored, so that its records are either all in the month files and
// the totals or in neither.
class CaptureUnit {
public:
    enum class Records { Kept, NotKept };
    explicit CaptureUnit(Context& ctx, Records records = Records::NotKept);

    // The month's cells; null when its file is there but cannot be read. Nothing can be stored
    // then, so the unit has failed and the caller stops reading.
    MonthStepArray* Month(int year, int month, MonthKind kind);
    bool Failed() const { return failed_; }

    // The counts of a record that are new: all of them, or, for a record the watch hands out
    // again (after a crash before it was told the read was over), what exceeds what was stored.
    std::vector<std::uint16_t> NewCounts(const CapturedRecord& record,
                                         const std::vector<std::uint16_t>& counts);

    // Stores every month held, the counters (with `periods` the minute counters too) and the
    // records. When that fails: the counters as they were at the start, and the user is told
    // why.
    bool Store(bool periods);
    // Whether the last Store put every file in place; after an interruption the journal holds
    // the change until the next recovery, and the watch must not forget its records before.
    bool InPlace() const { return inPlace_; }
    // Takes back the counters raised in memory; nothing is stored.
    void Abandon();
    // Once the watch knows the read is over it hands none of these records out again.
    void ForgetRecords();

private:
    Context& ctx_;
    CounterSnapshot snapshot_;
    MonthSet months_;
    Records records_;
    std::string watch_;
    CaptureLedger ledger_;
    bool ledgerChanged_ = false;
    FileError error_;
    bool inPlace_ = false;
    bool failed_ = false;
};
