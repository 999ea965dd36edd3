#pragma once

#include "platform/Drives.h"

#include <cstdint>
#include <map>
#include <vector>

// What holds a letter: a mounted volume, known by its device number (which stays the same for
// as long as it is mounted), or a folder standing for a drive.
using LetterHolder = std::uint64_t;
constexpr LetterHolder FolderHolder = 0; // no block device has number 0:0

using LetterMap = std::map<char, LetterHolder>;

// Volumes still mounted keep the letters they had; every newly seen volume, in the order given
// (mount order), takes the lowest free letter D..Z outside `reserved`. Volumes beyond Z get none.
LetterMap AssignLetters(const LetterMap& previous, const std::vector<LetterHolder>& volumes,
                        DriveMask reserved);

// The letters that went away and those that arrived. A letter that passed from one holder to
// another between the two maps counts as both, so its old holder is dropped before its new one
// is probed.
DriveChange CompareLetters(const LetterMap& before, const LetterMap& after);
