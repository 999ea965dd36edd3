#pragma once

#include "data/Journal.h"
#include "platform/FolderLock.h"

struct Context;

// The working folder held for one change of the stored steps. It takes the folder lock (waiting
// for another program only when the context says so), finishes a change a crash interrupted,
// removes leftover temporary files, reads the counters again (another program may have stored
// steps meanwhile) and makes sure the settings file can take them. Not Ready() when any of this
// fails; the user has been told why.
class StoreSession {
public:
    explicit StoreSession(Context& ctx);
    bool Ready() const { return ready_; }
    // The journal's deletions still to do, as the session found them.
    const Journal& PendingJournal() const { return journal_; }

private:
    FolderLock lock_;
    Journal journal_;
    bool ready_ = false;
};

// What the program does with the working folder when it starts: under the lock (when no other
// program holds it), finish an interrupted change and remove leftovers; then load the settings,
// and tell the user, in the language just loaded, what the recovery did.
void OpenWorkFolderAtStart(Context& ctx);
