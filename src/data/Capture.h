#pragma once

#include <optional>

struct Context;

// What a capture took in: steps, and minutes with steps.
struct CaptureResult {
    int Steps = 0;
    int Minutes = 0;
};

// Reads a command-channel watch's records with the procedures its model uses (personal data,
// day totals, hour records in numbered blocks, or a record stream) and merges them into the
// month files, the totals and the running missions.
CaptureResult CaptureByCommand(Context& ctx, int handle);

CaptureResult CaptureBlocks(Context& ctx, int handle);
// As CaptureBlocks; none when what was read could not be stored.
std::optional<CaptureResult> CaptureBlocksIfStored(Context& ctx, int handle);
CaptureResult CaptureStream(Context& ctx, int handle);
// Lays each day total over its day from midnight. The career and the running missions count
// what a total exceeds the steps its day already held, so a day read again at noon and in the
// evening counts its afternoon, and a day read again unchanged counts nothing.
CaptureResult CaptureDayTotals(Context& ctx, int handle);
