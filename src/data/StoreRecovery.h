#pragma once

#include "app/WorkFolder.h"
#include "data/Journal.h"
#include "platform/DurableFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What a recovery found.
struct RecoveryOutcome {
    // A journal that could not be read or finished: the stored steps may be half changed, so
    // nothing is collected until it is finished. Error says which file and why.
    bool Blocked = false;
    FileError Error;
    bool Finished = false; // an interrupted change was finished
};

// Finishes the change a journal describes: every file it names is put in place (a temporary
// file still there with its digest, or a target that already has it); its deletions stay for
// their watch. Run under the folder lock.
RecoveryOutcome FinishJournal(const WorkFolder& work);

// Removes the temporary files this program leaves while it replaces a file (settings, journal,
// month files, exports) that the journal does not name. Run under the folder lock.
void RemoveLeftovers(const WorkFolder& work);

// The journal's deletions for one watch, carried out now that it is plugged in.
struct PendingDeletions {
    std::vector<std::string> Removed;    // still there unchanged: removed without counting
    std::vector<std::string> StillThere; // could not be removed: not to be counted either
    // Changed since they were stored (the watch has added to them): name and stored bytes, so
    // that only what the watch added is counted.
    std::vector<std::pair<std::string, std::string>> Changed;
    FileError Error;                     // why a removal failed
    std::vector<JournalDeletion> Others; // other watches' deletions, kept for later
    std::vector<JournalDeletion> Kept;   // this watch's deletions still to do
};
PendingDeletions CompletePendingDeletions(const WorkFolder& work, const Journal& journal,
                                          const std::filesystem::path& root,
                                          const std::string& watch);
