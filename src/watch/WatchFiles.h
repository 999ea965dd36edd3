#pragma once

struct Context;
struct FileError;

// Puts every field of the pending watch settings that has a reset value back to it and forgets
// the current watch (closing its device).
void ResetWatchSettings(Context& ctx);

// CLOCK.TXT on a disk watch: the clock setting's writer keeps the user's other lines. One that is
// not a regular file (a link, a FIFO) keeps none and is replaced by a regular file: the rename
// never follows a link, so what it points at stays as it was. False, with `error` when given,
// when the file could not be written; the old one then stays.
bool WriteClockSetFile(Context& ctx, char letter, int fineTune, FileError* error = nullptr);
// The factory setup's writer: the whole file from the pending settings, and an empty marker.
bool WriteFactoryClockFile(Context& ctx, char letter);
// Fills the pending settings from the watch's CLOCK.TXT (after resetting them), with clamps.
void ReadClockFile(Context& ctx, char letter);
// Creates USBWATCH.DAT (80 bytes, hidden) when there is none; what already stands under its name
// is left alone, never opened (MarkerFile.h).
bool EnsureMarkerFile(Context& ctx, char letter);
