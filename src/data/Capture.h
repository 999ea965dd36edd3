#pragma once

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
CaptureResult CaptureStream(Context& ctx, int handle);
void CaptureDayTotals(Context& ctx, int handle);
