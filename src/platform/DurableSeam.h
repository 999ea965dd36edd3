#pragma once

#include <filesystem>

// The durable steps of the program, as a test sees them.
enum class DurableStep {
    Write,       // a new file's bytes written (not yet flushed)
    Flush,       // a file's bytes flushed to the disk
    FolderFlush, // a folder's entries (creations, renames, removals) flushed
    Rename,      // a file put in place of another
    Delete,      // a file removed
    DiskFlush,   // everything cached for a whole file system (a watch's disk) flushed
};

// A test seam: when one is set, every durable step asks it first. `first` is the file the step
// acts on (the source of a rename), `second` the target of a rename.
class DurableSeam {
public:
    virtual ~DurableSeam() = default;
    // 0 lets the step run; an error number fails it with that error, as the system would.
    virtual int Before(DurableStep step, const std::filesystem::path& first,
                       const std::filesystem::path& second) = 0;
};

// For tests only; null (the default) lets every step run.
void SetDurableSeam(DurableSeam* seam);
