#pragma once

#include <string>
#include <vector>

// The move of one unpack from its staging folder into place. The whole plan (every folder to
// make, every staged file and the name it takes) is written to a journal in the staging folder
// before the first rename, so a process killed half-way leaves enough behind for the next start
// to finish the move: the destination ends all new, or, when the move cannot be finished or had
// already failed and was being put back, all old. Every step of both directions can be run again
// after a kill without harm. Files a staged one replaces wait in the staging folder until the
// move is over; the staging folder goes with the move's end, or at the next start.
class UnpackJournal {
public:
    // Staging folders are named after this prefix beside the writable files ("…/.unzip-XXXXXX/").
    static constexpr const char* kStagingPrefix = ".unzip";

    struct Entry {
        std::string target;  // absolute, below root
        std::string staged;  // absolute, below the staging folder; "" for a folder
    };

    // Called after each rename of a move: a seam for tests that stop a process at a known step.
    using StepObserver = void (*)();
    static void setStepObserver(StepObserver observer);

    // `root` and `stagingFolder` without a trailing slash; the staging folder is below root.
    UnpackJournal(std::string root, std::string stagingFolder);
    UnpackJournal(const UnpackJournal&) = delete;
    UnpackJournal& operator=(const UnpackJournal&) = delete;

    // Plans the move of `entries` (all below `destination`) and writes the journal. False, with
    // nothing moved, when a folder on the way is a file or the journal cannot be written.
    bool begin(const std::string& destination, const std::vector<Entry>& entries);
    // Moves every entry into place. On failure everything is put back as it was; false.
    bool commit();

    // At start: finishes or undoes the move of every staging folder left below `root` by a
    // process that stopped, then removes those folders.
    static void recoverAll(const std::string& root);

private:
    bool moveForward();
    void moveBack();
    bool writeJournal() const;
    bool readJournal();
    bool markRollBack() const;
    std::string backupOf(size_t index) const;
    std::string journalPath() const;
    std::string rollBackMarkerPath() const;
    void recover();

    std::string m_root;
    std::string m_staging;
    std::vector<std::string> m_folders;  // to make, in order; absolute
    std::vector<Entry> m_files;          // staged files only
};
