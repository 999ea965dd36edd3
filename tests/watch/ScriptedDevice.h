#pragma once

#include "sim/SimScsi.h"

#include <algorithm>
#include <deque>
#include <vector>

// A device that answers each command with the next scripted result (0 when the script has
// run out) and, for a read, writes its answer bytes at the start of the buffer.
class ScriptedDevice : public SimDevice {
public:
    int Execute(const CommandBlock&, DataDirection direction, std::span<std::uint8_t> buffer,
                unsigned) override {
        if (direction == DataDirection::FromDevice)
            std::copy_n(answer.begin(), std::min(answer.size(), buffer.size()), buffer.begin());
        if (results.empty())
            return 0;
        int result = results.front();
        results.pop_front();
        return result;
    }

    std::deque<int> results;
    std::vector<std::uint8_t> answer;
};
