#pragma once

#include "data/MonthSet.h"
#include "data/StepCounters.h"

struct Context;

// One capture procedure as one change: the months it touches are held in memory and stored,
// with the counters, in one durable change at its end; the counters it raised are taken back
// when they cannot be stored, so that its records are either all in the month files and the
// totals or in neither.
class CaptureUnit {
public:
    explicit CaptureUnit(Context& ctx);

    // The month's cells; null when its file is there but cannot be read. Nothing can be stored
    // then, so the unit has failed and the caller stops reading.
    MonthStepArray* Month(int year, int month, MonthKind kind);
    bool Failed() const { return failed_; }

    // Stores every month held and the counters (with `periods` the minute counters too). When
    // that fails: the counters as they were at the start, and the user is told why.
    bool Store(bool periods);
    // Takes back the counters raised in memory; nothing is stored.
    void Abandon();

private:
    Context& ctx_;
    CounterSnapshot snapshot_;
    MonthSet months_;
    FileError error_;
    bool failed_ = false;
};
