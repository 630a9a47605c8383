/*
 * Moves staged files into place by rename, in a way that a later process can finish or undo. begin
 * checks the entries and writes the plan, commit carries it out, and recoverAll replays the plans
 * that it finds in staging folders left behind. Neither direction records its progress: which of
 * the staged file, the target and the numbered backup exist tells how far each file got. The order
 * of folders and files in the plan therefore has to be the same in the journal as in memory.
 */
#include "services/http/UnpackJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <set>

#include "engine/base/Log.h"
#include "services/http/HttpLogTag.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kJournalName = "/journal";
constexpr const char* kRollBackName = "/rollback";
constexpr const char* kHeader = "unpack-journal 1";

// Null means that nobody is told; atomic, so it can be set while another thread moves files.
std::atomic<UnpackJournal::StepObserver> s_stepObserver{nullptr};

void stepDone() {
    if (UnpackJournal::StepObserver observer = s_stepObserver.load()) {
        observer();
    }
}

// The slash test keeps siblings apart: "/r/ab" starts with "/r/a" but is not under it. A folder is
// not under itself either.
bool isUnder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// Does not follow links: a link to a folder is not a directory here, and a dangling link still
// exists.
fs::file_status statusOf(const std::string& path) {
    std::error_code error;
    return fs::symlink_status(path, error);
}

bool exists(const std::string& path) { return fs::exists(statusOf(path)); }

// Used on the way forward only; moveBack renames directly, so its steps are neither logged nor
// reported to the observer.
bool renamed(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) {
        engine::log(engine::LogLevel::Error, kHttpLogTag, "unzip: cannot move '%s' to '%s': %s", from.c_str(), to.c_str(),
                    error.message().c_str());
        return false;
    }
    stepDone();
    return true;
}

// Written whole or not at all: a temporary, flushed to the disk, then renamed.
bool writeDurably(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    size_t written = 0;
    // write may take only part of the text, so it goes on from where the last call stopped; an
    // error leaves written short, which fails the size test below.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<size_t>(n);
    }
    const bool synced = written == text.size() && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    std::error_code error;
    if (!synced || !closed) {
        fs::remove(temporary, error);
        return false;
    }
    fs::rename(temporary, path, error);
    return !error;
}

// Needs a path for which isUnder holds: "/r/a/b" below "/r" gives "a/b".
std::string relative(const std::string& path, const std::string& folder) { return path.substr(folder.size() + 1); }

}  // namespace

void UnpackJournal::setStepObserver(StepObserver observer) { s_stepObserver.store(observer); }

UnpackJournal::UnpackJournal(std::string root, std::string stagingFolder)
    : m_root(std::move(root)), m_staging(std::move(stagingFolder)) {}

std::string UnpackJournal::journalPath() const { return m_staging + kJournalName; }

std::string UnpackJournal::rollBackMarkerPath() const { return m_staging + kRollBackName; }

// Named by the file's index in m_files, so a journal read back must list the files in the order
// they were written or backups would return to the wrong targets.
std::string UnpackJournal::backupOf(size_t index) const { return m_staging + "/replaced/" + std::to_string(index); }

bool UnpackJournal::begin(const std::string& destination, const std::vector<Entry>& entries) {
    m_folders.clear();
    m_files.clear();
    std::set<std::string> planned;
    // Every folder from below root down to `path` that is missing joins the plan, in order.
    const auto planFolders = [&](const std::string& path) {
        if (path != m_root && !isUnder(path, m_root)) {
            return false;
        }
        // With root "/r" and path "/r/a/b" the loop looks at "/r/a", then "/r/a/b". Parents thus
        // enter m_folders before their children, which moveForward needs, as it makes one level at
        // a time.
        size_t at = m_root.size();
        while (at < path.size()) {
            const size_t end = std::min(path.find('/', at + 1), path.size());
            const std::string folder = path.substr(0, end);
            at = end;
            if (planned.count(folder) != 0) {
                continue;
            }
            const fs::file_status status = statusOf(folder);
            if (fs::is_directory(status)) {
                continue;
            }
            if (fs::exists(status)) {
                return false;  // a file (or a link) where a folder belongs
            }
            planned.insert(folder);
            m_folders.push_back(folder);
        }
        return true;
    };
    if (!planFolders(destination)) {
        return false;
    }
    for (const Entry& entry : entries) {
        const bool folder = entry.staged.empty();
        // Both prefixes must hold because the journal stores the paths relative to them. A file
        // plans only its parent: "/r/a/x" plans "/r/a", and a file directly in root plans nothing.
        if (!isUnder(entry.target, m_root) || (!folder && !isUnder(entry.staged, m_staging)) ||
            !planFolders(folder ? entry.target : entry.target.substr(0, entry.target.find_last_of('/')))) {
            return false;
        }
        if (!folder) {
            if (planned.count(entry.target) != 0 || fs::is_directory(statusOf(entry.target))) {
                return false;  // a file entry where a folder is or will be
            }
            m_files.push_back(entry);
        }
    }
    std::error_code error;
    // Made before the journal exists, so whoever acts on a journal finds the place for the backups
    // ready.
    fs::create_directory(m_staging + "/replaced", error);
    return !error && writeJournal();
}

// Fields end in a NUL, the one byte a path cannot hold, so names with spaces or line breaks
// survive. Folder "/r/a" with file "/r/a/x" staged as "s/x" becomes D, a, F, a/x, s/x after the
// header line.
bool UnpackJournal::writeJournal() const {
    std::string text = std::string(kHeader) + '\n';
    for (const std::string& folder : m_folders) {
        text += 'D';
        text += '\0';
        text += relative(folder, m_root);
        text += '\0';
    }
    for (const Entry& file : m_files) {
        text += 'F';
        text += '\0';
        text += relative(file.target, m_root);
        text += '\0';
        text += relative(file.staged, m_staging);
        text += '\0';
    }
    return writeDurably(journalPath(), text);
}

// Rebuilds the plan that begin had made. A wrong header, a short read, a last field without its
// NUL or an unknown marker refuses the whole journal, and the lists may then be partly filled, so
// they must not be used after false.
bool UnpackJournal::readJournal() {
    m_folders.clear();
    m_files.clear();
    std::error_code error;
    const auto size = fs::file_size(journalPath(), error);
    if (error) {
        return false;
    }
    std::string text(static_cast<size_t>(size), '\0');
    const int fd = ::open(journalPath().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const ssize_t read = ::read(fd, text.data(), text.size());
    ::close(fd);
    const std::string header = std::string(kHeader) + '\n';
    if (read != static_cast<ssize_t>(text.size()) || text.compare(0, header.size(), header) != 0) {
        return false;
    }
    std::vector<std::string> fields;
    size_t at = header.size();
    while (at < text.size()) {
        const size_t end = text.find('\0', at);
        if (end == std::string::npos) {
            return false;
        }
        fields.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    // Paths were checked when the journal was written; they are checked again, as the folder
    // could have been touched since.
    const auto safe = [](const std::string& path) {
        // Being equal to its normal form rules out "a/../b" and "a//b"; a path that climbs at its
        // very start, such as "../b", is already normal and needs the last test.
        return !path.empty() && path.front() != '/' && fs::path(path).lexically_normal().string() == path &&
               path.rfind("..", 0) != 0;
    };
    // Markers are recognised by position, so a folder that is itself named "F" is read as a path
    // and not as the start of a file record.
    for (size_t i = 0; i < fields.size();) {
        if (fields[i] == "D" && i + 1 < fields.size() && safe(fields[i + 1])) {
            m_folders.push_back(m_root + "/" + fields[i + 1]);
            i += 2;
        } else if (fields[i] == "F" && i + 2 < fields.size() && safe(fields[i + 1]) && safe(fields[i + 2])) {
            m_files.push_back({m_root + "/" + fields[i + 1], m_staging + "/" + fields[i + 2]});
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// Only the marker's existence counts; its text is never read.
bool UnpackJournal::markRollBack() const { return writeDurably(rollBackMarkerPath(), "roll back\n"); }

// Can be run again after a kill at any rename: folders already made are skipped, and so are files
// whose staged copy has gone. Killed between the two renames of a file, it finds no target, leaves
// the backup alone and does the second rename only.
bool UnpackJournal::moveForward() {
    std::error_code error;
    for (const std::string& folder : m_folders) {
        if (!fs::is_directory(statusOf(folder)) && !fs::create_directory(folder, error)) {
            engine::log(engine::LogLevel::Error, kHttpLogTag, "unzip: cannot create '%s'", folder.c_str());
            return false;
        }
    }
    for (size_t i = 0; i < m_files.size(); ++i) {
        const Entry& file = m_files[i];
        if (!exists(file.staged)) {
            continue;  // in place already
        }
        const fs::file_status target = statusOf(file.target);
        if (fs::is_directory(target)) {
            return false;
        }
        const std::string backup = backupOf(i);
        // The old file is set aside before the new one takes its name. If a backup is there
        // already while the target exists, the move stops, because another rename would overwrite
        // the saved original.
        if (fs::exists(target) && (exists(backup) || !renamed(file.target, backup))) {
            return false;
        }
        if (!renamed(file.staged, file.target)) {
            return false;
        }
    }
    return true;
}

void UnpackJournal::moveBack() {
    std::error_code error;
    // Backwards, so that two entries with one target unwind properly: if file 1 replaced file 0,
    // backup 1 holds file 0's content, which must be back at the target before file 0 itself can
    // return to staging.
    for (size_t i = m_files.size(); i-- > 0;) {
        const Entry& file = m_files[i];
        const fs::file_status target = statusOf(file.target);
        // A staged file that has gone is in place: it goes back where it came from.
        if (!exists(file.staged) && fs::exists(target) && !fs::is_directory(target)) {
            fs::rename(file.target, file.staged, error);
        }
        const std::string backup = backupOf(i);
        if (exists(backup)) {
            fs::rename(backup, file.target, error);
        }
    }
    // Children were planned after their parents, so the reverse order empties a parent before its
    // own turn comes.
    for (auto it = m_folders.rbegin(); it != m_folders.rend(); ++it) {
        fs::remove(*it, error);  // only while empty: a folder that holds anything else stays
    }
}

bool UnpackJournal::commit() {
    if (moveForward()) {
        return true;
    }
    // From here a kill is followed by the same way back at the next start.
    markRollBack();
    moveBack();
    return false;
}

void UnpackJournal::recover() {
    if (!readJournal()) {
        return;  // killed before the journal was whole: nothing was moved yet
    }
    // The marker is looked at before trying forward: a move that was half put back has staged
    // files again, and moveForward would install them once more.
    if (exists(rollBackMarkerPath())) {
        moveBack();
        engine::log(engine::LogLevel::Warn, kHttpLogTag, "unzip: an interrupted unpack under '%s' was put back",
                    m_staging.c_str());
        return;
    }
    if (moveForward()) {
        engine::log(engine::LogLevel::Warn, kHttpLogTag, "unzip: an interrupted unpack under '%s' was finished",
                    m_staging.c_str());
        return;
    }
    markRollBack();
    moveBack();
    engine::log(engine::LogLevel::Warn, kHttpLogTag, "unzip: an interrupted unpack under '%s' could not be finished; put back",
                m_staging.c_str());
}

void UnpackJournal::recoverAll(const std::string& root) {
    std::error_code error;
    const std::string prefix = std::string(kStagingPrefix) + "-";
    // The names are gathered first, as recovery renames and removes entries of the folder being
    // listed.
    std::vector<std::string> staging;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0 && fs::is_directory(statusOf(it->path().string()))) {
            staging.push_back(it->path().string());
        }
    }
    for (const std::string& folder : staging) {
        // Recovery must come before the removal, since the staged files and the backups it moves
        // lie in this folder.
        UnpackJournal(root, folder).recover();
        fs::remove_all(folder, error);
        if (error) {
            engine::log(engine::LogLevel::Error, kHttpLogTag, "unzip: staging folder '%s' cannot be removed: %s",
                        folder.c_str(), error.message().c_str());
        }
    }
}
