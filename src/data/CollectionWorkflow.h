#pragma once

struct Context;

// The one road from a watch found to its data stored and shown: asks the user, imports the day
// files or captures over commands, logs the fetch, starts the external tool, tells the pages,
// and takes the watch's own settings back. A second call for the same drive while one runs
// returns at once.
void CollectFromWatch(Context& ctx);

// Starts the user's external tool directly (no shell, no arguments), at most once in 1.5 s.
void StartExternalTool(Context& ctx);

// True while a collection runs, after saying so on the status line: the window then takes no
// action that writes the settings or the month files, which the collection is about to store.
bool RefuseWhileCollecting(Context& ctx);

// Makes every watch found from now on be collected by CollectFromWatch.
void CollectWatchesWhenFound(Context& ctx);
