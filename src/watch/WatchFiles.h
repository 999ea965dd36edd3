#pragma once

struct Context;

// Puts every field of the pending watch settings that has a reset value back to it and forgets
// the current watch (closing its device).
void ResetWatchSettings(Context& ctx);

// CLOCK.TXT on a disk watch: the clock setting's writer keeps the user's other lines.
bool WriteClockSetFile(Context& ctx, char letter, int fineTune);
// The factory setup's writer: the whole file from the pending settings, and an empty marker.
bool WriteFactoryClockFile(Context& ctx, char letter);
// Fills the pending settings from the watch's CLOCK.TXT (after resetting them), with clamps.
void ReadClockFile(Context& ctx, char letter);
// Creates USBWATCH.DAT (80 bytes, hidden) when it cannot be opened for reading.
bool EnsureMarkerFile(Context& ctx, char letter);
