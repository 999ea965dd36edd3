#pragma once

#include "data/Capture.h"
#include "data/StepCounters.h"

#include <algorithm>
#include <climits>

// What one capture took in, counted into the career totals as it goes.
struct CaptureTally {
    long long Steps = 0;
    long long Minutes = 0;

    void Add(AppSettings& settings, long long steps, long long minutes) {
        AddToCareer(settings, steps, minutes);
        Steps += steps;
        Minutes += minutes;
    }
    CaptureResult Result() const {
        return {static_cast<int>(std::min<long long>(Steps, INT_MAX)),
                static_cast<int>(std::min<long long>(Minutes, INT_MAX))};
    }
};
