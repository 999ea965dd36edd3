/*
 * Hands out drive letters to volumes across rescans, and turns two letter maps into masks of the
 * letters that went and came.
 */
#include "platform/linux/DriveLetters.h"

#include <algorithm>

LetterMap AssignLetters(const LetterMap& previous, const std::vector<LetterHolder>& volumes,
                        DriveMask reserved) {
    LetterMap result;
    DriveMask taken = reserved;
    std::vector<LetterHolder> newcomers;
    for (LetterHolder volume : volumes) {
        // A kept letter must not be reserved now, so a folder drive claiming a volume's old letter
        // sends that volume to the newcomers. Example: previous {E:5}, volumes [7,5]: 5 keeps E
        // and 7 gets D.
        auto kept = std::find_if(previous.begin(), previous.end(), [&](const auto& entry) {
            return entry.second == volume && !(reserved & LetterBit(entry.first));
        });
        if (kept != previous.end() && !(taken & LetterBit(kept->first))) {
            result[kept->first] = volume;
            taken |= LetterBit(kept->first);
        } else {
            newcomers.push_back(volume);
        }
    }
    char next = 'D';
    for (LetterHolder volume : newcomers) {
        while (next <= 'Z' && (taken & LetterBit(next)))
            ++next;
        if (next > 'Z')
            break;
        result[next] = volume;
        taken |= LetterBit(next);
    }
    return result;
}

DriveChange CompareLetters(const LetterMap& before, const LetterMap& after) {
    DriveChange change;
    for (const auto& [letter, holder] : before) {
        auto now = after.find(letter);
        // Before {D:5} and after {D:7} sets D in both masks.
        if (now == after.end() || now->second != holder)
            change.Removed |= LetterBit(letter);
    }
    for (const auto& [letter, holder] : after) {
        auto then = before.find(letter);
        if (then == before.end() || then->second != holder)
            change.Arrived |= LetterBit(letter);
    }
    return change;
}
