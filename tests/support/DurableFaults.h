#pragma once

#include "platform/DurableSeam.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What goes wrong at the chosen durable step of a process, as a disk that fills up, a crash or a
// power cut would make it go wrong. Installed for as long as the object lives.
class DurableFaults : public DurableSeam {
public:
    enum class Mode {
        Count,       // nothing goes wrong: the steps are only counted
        FailOnce,    // the chosen step fails with the error, later ones run
        FailFromNow, // the chosen step and every later one fail with the error
        Kill,        // the process ends just before the chosen step
        PowerCut,    // as Kill, and every write, rename and removal no flush covered is lost
    };
    static constexpr int kEndedExitCode = 87; // not 86, which the sanitizers use

    DurableFaults(Mode mode, int step, int error = 0);
    ~DurableFaults() override;
    DurableFaults(const DurableFaults&) = delete;
    DurableFaults& operator=(const DurableFaults&) = delete;

    int Before(DurableStep step, const std::filesystem::path& first,
               const std::filesystem::path& second) override;

    // How many steps were asked about so far.
    int Steps() const { return steps_; }
    // Runs at every step, before the fault, with the step's number (1 for the first).
    std::function<void(int)> onStep;

private:
    // What a power cut would take back, and what would undo it.
    struct Change {
        DurableStep Step;
        std::filesystem::path Path;     // where the file is now (Write), the source (Rename)
        std::filesystem::path Target;   // of a rename
        std::optional<std::string> Old; // the bytes a rename replaced or a removal took
        std::filesystem::file_time_type OldTime{};
        bool DataFlushed = false;  // Write: its bytes reached the disk
        bool EntryFlushed = false; // its folder was flushed since
        bool Gone = false;         // Write: the file was replaced or removed since
    };

    void Record(DurableStep step, const std::filesystem::path& first,
                const std::filesystem::path& second);
    void CutThePower();

    Mode mode_;
    int at_;
    int error_;
    int steps_ = 0;
    std::vector<Change> changes_;
};
