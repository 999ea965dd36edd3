/*
 * Hooks the durable steps the program reports through DurableSeam and numbers each call. At the
 * chosen number, the step fails, the process exits, or a power cut is played out. In PowerCut
 * mode, each step that runs is recorded and flush steps mark records as reached the disk. The cut
 * then undoes, newest first, whatever no flush covered, and the process exits. The object installs
 * itself on construction and removes itself on destruction.
 */
#include "support/DurableFaults.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path Normal(const fs::path& path) {
    return path.lexically_normal();
}

// A path counts as under root when the relative path is not empty and does not start with "..", so
// root itself, which gives ".", counts.
bool Under(const fs::path& path, const fs::path& root) {
    const fs::path relative = Normal(path).lexically_relative(Normal(root));
    return !relative.empty() && *relative.begin() != "..";
}

std::optional<std::string> Bytes(const fs::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so only a real regular file yields bytes; anything
    // else gives nullopt.
    if (!fs::is_regular_file(fs::symlink_status(path, ec)))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& path, const std::string& bytes, fs::file_time_type time) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    std::error_code ec;
    // This restores the old modification time, and any failure is ignored through ec.
    fs::last_write_time(path, time, ec);
}

} // namespace

DurableFaults::DurableFaults(Mode mode, int step, int error)
    : mode_(mode), at_(step), error_(error) {
    SetDurableSeam(this);
}

DurableFaults::~DurableFaults() {
    SetDurableSeam(nullptr);
}

int DurableFaults::Before(DurableStep step, const fs::path& first, const fs::path& second) {
    ++steps_;
    if (onStep)
        onStep(steps_);
    // Steps are numbered from 1, and onStep sees each number before any fault applies.
    const bool chosen = steps_ == at_;
    switch (mode_) {
    case Mode::Count:
        break;
    case Mode::FailOnce:
        if (chosen)
            return error_;
        break;
    case Mode::FailFromNow:
        if (steps_ >= at_)
            return error_;
        break;
    case Mode::Kill:
        // _exit ends the process at once, without running destructors or flushing streams.
        if (chosen)
            ::_exit(kEndedExitCode);
        break;
    case Mode::PowerCut:
        if (chosen) {
            CutThePower();
            ::_exit(kEndedExitCode);
        }
        break;
    }
    // The chosen step ends the process before this point, so only steps that actually run are
    // recorded.
    if (mode_ == Mode::PowerCut)
        Record(step, first, second);
    return 0;
}

void DurableFaults::Record(DurableStep step, const fs::path& first, const fs::path& second) {
    std::error_code ec;
    switch (step) {
    case DurableStep::Write:
        changes_.push_back({step, Normal(first), {}, std::nullopt, {}});
        break;
    case DurableStep::Flush:
        for (Change& c : changes_)
            if (c.Step == DurableStep::Write && !c.Gone && c.Path == Normal(first))
                c.DataFlushed = true;
        break;
    case DurableStep::Rename: {
        // Before runs ahead of the rename, so the target still holds the bytes the rename will
        // replace. Writes to the target are then marked gone, and writes to the source now live at
        // the target.
        Change c{step, Normal(first), Normal(second), Bytes(second), {}};
        if (c.Old)
            c.OldTime = fs::last_write_time(second, ec);
        for (Change& w : changes_) {
            if (w.Step != DurableStep::Write || w.Gone)
                continue;
            if (w.Path == c.Target)
                w.Gone = true;
            else if (w.Path == c.Path)
                w.Path = c.Target;
        }
        changes_.push_back(std::move(c));
        break;
    }
    case DurableStep::Delete: {
        Change c{step, Normal(first), {}, Bytes(first), {}};
        if (c.Old)
            c.OldTime = fs::last_write_time(first, ec);
        for (Change& w : changes_)
            if (w.Step == DurableStep::Write && !w.Gone && w.Path == c.Path)
                w.Gone = true;
        changes_.push_back(std::move(c));
        break;
    }
    case DurableStep::FolderFlush:
        for (Change& c : changes_) {
            // A rename's entry lives in its target's folder; every other entry lives in the folder
            // of its own path.
            const fs::path& entry = c.Step == DurableStep::Rename ? c.Target : c.Path;
            if (Normal(entry.parent_path()) == Normal(first))
                c.EntryFlushed = true;
        }
        break;
    case DurableStep::DiskFlush:
        for (Change& c : changes_) {
            const fs::path& entry = c.Step == DurableStep::Rename ? c.Target : c.Path;
            if (Under(entry, first)) {
                c.EntryFlushed = true;
                c.DataFlushed = true;
            }
        }
        break;
    }
}

// Undoes, newest first, what had not reached the disk.
void DurableFaults::CutThePower() {
    std::error_code ec;
    // Undoing a rename moves the file back and restores the replaced bytes at the target. A write
    // whose entry was flushed but whose data was not is cut to zero bytes, and a write with an
    // unflushed entry is removed.
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
        Change& c = *it;
        switch (c.Step) {
        case DurableStep::Delete:
            if (!c.EntryFlushed && c.Old)
                Put(c.Path, *c.Old, c.OldTime);
            break;
        case DurableStep::Rename:
            if (c.EntryFlushed)
                break;
            fs::rename(c.Target, c.Path, ec);
            if (c.Old)
                Put(c.Target, *c.Old, c.OldTime);
            // A write that followed the file keeps following it back.
            for (Change& w : changes_)
                if (w.Step == DurableStep::Write && !w.Gone && w.Path == c.Target)
                    w.Path = c.Path;
            break;
        case DurableStep::Write:
            if (c.Gone)
                break;
            if (!c.EntryFlushed)
                fs::remove(c.Path, ec);
            else if (!c.DataFlushed)
                fs::resize_file(c.Path, 0, ec);
            break;
        default:
            break;
        }
    }
}
