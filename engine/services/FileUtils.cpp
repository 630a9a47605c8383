/*
 * Finds, reads and writes files for the engine. A relative name is looked up in the search paths
 * in order and then in the resource root, and the full path found is kept in a cache guarded by a
 * mutex; absolute paths go round that search. Reads pass through readInto, with readContents
 * logging the failures, and the plist readers build on the same route. Calls that change the disk
 * first check for an absolute path without '..' segments, and file contents are written to a
 * temporary file that is then renamed into place. Folder strings are kept with a trailing slash,
 * so a path is made by plain concatenation.
 */
#include "engine/services/FileUtils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/services/Plist.h"

namespace engine {

namespace {

constexpr const char* kTag = "engine";
constexpr int64_t kMaxReadSize = int64_t{512} * 1024 * 1024;

FileUtils* s_instance = nullptr;

// An empty string becomes "/". The slash also makes prefix comparisons stop at a folder's edge:
// "/a/data/" is not a prefix of "/a/database/x", while "/a/data" would be.
std::string withTrailingSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

// Gives an absolute path with a trailing slash even on failure, when it falls back to "/"; the
// constructor and absoluteDirectory build on that.
std::string currentDirectory() {
    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
    if (ec) {
        log(LogLevel::Error, kTag, "FileUtils: cannot read the current directory: %s", ec.message().c_str());
        cwd = "/";
    }
    return withTrailingSlash(cwd);
}

// A relative dir is bound to the current directory at the time of the call, so a later change of
// directory does not move it. An empty dir gives the current directory itself.
std::string absoluteDirectory(const std::string& dir) {
    if (!dir.empty() && dir.front() == '/') {
        return withTrailingSlash(dir);
    }
    return withTrailingSlash(currentDirectory() + dir);
}

// Compares whole segments between slashes, so "a/../b" and "a/.." match while "a..b" and "..." do
// not. For the last segment end is path.size(), which makes start one past it and ends the loop.
bool hasParentSegment(const std::string& path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        if (end - start == 2 && path.compare(start, 2, "..") == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// A std::string can hold a NUL in its middle, but the system calls read c_str() only up to it. The
// path that was checked would then differ from the path that is used.
bool hasNul(const std::string& s) { return s.find('\0') != std::string::npos; }

// Why a relative resource name may not be resolved, or nullptr when it may.
const char* refusedNameReason(const std::string& name) {
    if (hasNul(name)) {
        return "contains NUL";
    }
    if (name.find('\\') != std::string::npos) {
        return "contains a backslash";
    }
    if (hasParentSegment(name)) {
        return "contains a '..' segment";
    }
    return nullptr;
}

// Anything that changes the disk takes an absolute path that does not climb, so a name
// assembled from downloaded data cannot reach outside the folder it was built under.
const char* refusedWritePathReason(const std::string& path) {
    if (path.empty()) {
        return "empty path";
    }
    if (hasNul(path)) {
        return "contains NUL";
    }
    if (path.front() != '/') {
        return "not an absolute path";
    }
    if (hasParentSegment(path)) {
        return "contains a '..' segment";
    }
    return nullptr;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Also true for "//" and for an empty string; removeDirectory has already refused the empty one
// when it asks.
bool isRootPath(const std::string& path) {
    return path.find_first_not_of('/') == std::string::npos;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new FileUtils();
    }
    return s_instance;
}

// Clearing the pointer lets the next getInstance() build a new object with the default folders.
// Pointers obtained earlier are invalid after this call, which may also be made when no instance
// exists.
void FileUtils::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

FileUtils::FileUtils() {
    const std::string cwd = currentDirectory();
    m_resourceRoot = cwd + "data/";
    // Not created here: merely asking for the singleton should not make folders.
    m_writablePath = cwd + "writable/";
}

// Relative search paths were joined to the root when they were added and are not joined again
// here, so they stay under the former root. Set the root before adding them.
void FileUtils::setResourceRoot(const std::string& dir) {
    m_resourceRoot = absoluteDirectory(dir);
    purgeCache();
}

// The cache needs no purge, because name lookups do not search this folder. It does affect
// isShippedPath, which reads the current value each time it is asked.
void FileUtils::setWritablePath(const std::string& dir) {
    m_writablePath = absoluteDirectory(dir);
    createDirectory(m_writablePath);  // logs the reason itself when it fails
}

// The order given is the order of search. A relative entry is made absolute under the resource
// root: "hd" with the root "/app/data/" becomes "/app/data/hd/".
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths.clear();
    for (const std::string& path : paths) {
        m_searchPaths.push_back(!path.empty() && path.front() == '/' ? withTrailingSlash(path)
                                                                      : withTrailingSlash(m_resourceRoot + path));
    }
    purgeCache();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string full = !path.empty() && path.front() == '/' ? withTrailingSlash(path)
                                                            : withTrailingSlash(m_resourceRoot + path);
    if (front) {
        m_searchPaths.insert(m_searchPaths.begin(), std::move(full));
    } else {
        m_searchPaths.push_back(std::move(full));
    }
    // A cached name may point to a file that one in the new folder should now hide, so the cached
    // answers are dropped.
    purgeCache();
}

// Returns an empty string when nothing is found. An absolute path is only checked for being a
// regular file; the name rules, the cache and the search folders apply to relative names.
std::string FileUtils::fullPathFor(const std::string& name) const {
    if (name.empty()) {
        return std::string();
    }
    if (name.front() == '/') {
        return isRegularFile(name) ? name : std::string();
    }
    if (const char* reason = refusedNameReason(name)) {
        ENGINE_SOFT_ASSERT(false, "FileUtils: refused name \"" + name + "\": " + reason);
        return std::string();
    }
    {
        // The lock ends with this block. The lambda below locks the same mutex, which is not
        // recursive, and the search over the folders runs without holding it.
        std::lock_guard<std::mutex> lock(m_cacheMutex);
        auto it = m_cache.find(name);
        if (it != m_cache.end()) {
            // A file removed behind our back (a deleted download folder) must not stay found; the
            // shipped resources do not change while the app runs, so their answers stand as cached.
            if (isShippedPath(it->second) || isRegularFile(it->second)) {
                return it->second;
            }
            // With the stale entry gone the search below starts afresh, and may find the same name
            // in another folder.
            m_cache.erase(it);
        }
    }
    auto found = [&](std::string candidate) {
        std::lock_guard<std::mutex> lock(m_cacheMutex);
        m_cache[name] = candidate;
        return candidate;
    };
    for (const std::string& path : m_searchPaths) {
        std::string candidate = path + name;
        if (isRegularFile(candidate)) {
            return found(std::move(candidate));
        }
    }
    // The resource root comes last, so a file in a search path takes the place of the shipped one
    // of the same name.
    std::string candidate = m_resourceRoot + name;
    if (isRegularFile(candidate)) {
        return found(std::move(candidate));
    }
    // Failed lookups are not cached: a download may add the file later.
    return std::string();
}

// The writable folder may lie inside the resource root: with "/app/" and "/app/writable/",
// "/app/a.png" counts as shipped and "/app/writable/a.png" does not. An empty folder is ruled out
// first because an empty prefix would match every path.
bool FileUtils::isShippedPath(const std::string& path) const {
    const auto under = [&path](const std::string& folder) {
        return !folder.empty() && path.compare(0, folder.size(), folder) == 0;
    };
    return under(m_resourceRoot) && !under(m_writablePath);
}

std::string FileUtils::getCachedFullPath(const std::string& name) const {
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    auto it = m_cache.find(name);
    return it == m_cache.end() ? std::string() : it->second;
}

void FileUtils::purgeCache() {
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    m_cache.clear();
}

// Matches on the full paths stored as values, not on the names used as keys, so several names
// leading to one file are all dropped. For the directory "/d/a" the prefix is "/d/a/", which
// spares "/d/ab/x".
void FileUtils::dropCachedUnder(const std::string& path, bool asDirectory) const {
    const std::string prefix = asDirectory ? withTrailingSlash(path) : path;
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        const bool match = asDirectory ? it->second.compare(0, prefix.size(), prefix) == 0 : it->second == path;
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = match ? m_cache.erase(it) : std::next(it);
    }
}

// An absolute path is passed on without a check, unlike in fullPathFor, so that readInto can tell
// a missing file from a directory or one that cannot be opened. An empty result means a relative
// name was not found.
std::string FileUtils::resolve(const std::string& nameOrPath) const {
    if (!nameOrPath.empty() && nameOrPath.front() == '/') {
        return nameOrPath;
    }
    return fullPathFor(nameOrPath);
}

// A directory gives false, since fullPathFor accepts regular files only; directoryExists answers
// for folders.
bool FileUtils::fileExists(const std::string& nameOrPath) const {
    return !fullPathFor(nameOrPath).empty();
}

// Searches in the same order as fullPathFor but asks the disk each time, as the cache holds files
// only.
bool FileUtils::directoryExists(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    if (path.front() == '/') {
        return isDirectory(path);
    }
    if (const char* reason = refusedNameReason(path)) {
        ENGINE_SOFT_ASSERT(false, "FileUtils: refused name \"" + path + "\": " + reason);
        return false;
    }
    for (const std::string& searchPath : m_searchPaths) {
        if (isDirectory(searchPath + path)) {
            return true;
        }
    }
    return isDirectory(m_resourceRoot + path);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (const char* reason = refusedWritePathReason(path)) {
        log(LogLevel::Error, kTag, "FileUtils: cannot create directory \"%s\": %s", path.c_str(), reason);
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Success is judged by the directory being there afterwards. The return value of
    // create_directories is no help, as it is false for a directory that already existed.
    if (isDirectory(path)) {
        return true;
    }
    log(LogLevel::Error, kTag, "FileUtils: cannot create directory \"%s\": %s", path.c_str(),
        ec ? ec.message().c_str() : "a file is in the way");
    return false;
}

bool FileUtils::removeDirectory(const std::string& path) const {
    const char* reason = refusedWritePathReason(path);
    if (reason == nullptr && isRootPath(path)) {
        reason = "refusing to remove the file system root";
    }
    if (reason != nullptr) {
        log(LogLevel::Error, kTag, "FileUtils: cannot remove directory \"%s\": %s", path.c_str(), reason);
        return false;
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return true;  // already gone
    }
    // lstat describes a symbolic link as itself, so a path ending in a link's name is refused here
    // even when the link leads to a directory.
    if (!S_ISDIR(st.st_mode)) {
        log(LogLevel::Error, kTag, "FileUtils: cannot remove directory \"%s\": not a directory", path.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    // Done whether or not the removal succeeded, because remove_all may have deleted some of the
    // files before it failed.
    dropCachedUnder(path, true);
    if (::lstat(path.c_str(), &st) != 0) {
        return true;
    }
    log(LogLevel::Error, kTag, "FileUtils: cannot remove directory \"%s\": %s", path.c_str(),
        ec ? ec.message().c_str() : "still present");
    return false;
}

bool FileUtils::removeFile(const std::string& path) const {
    if (const char* reason = refusedWritePathReason(path)) {
        log(LogLevel::Error, kTag, "FileUtils: cannot remove file \"%s\": %s", path.c_str(), reason);
        return false;
    }
    // Dropping the entry before the unlink costs nothing if the unlink fails: the next lookup
    // finds the file again and caches it.
    dropCachedUnder(path, false);
    if (::unlink(path.c_str()) != 0) {
        log(LogLevel::Warn, kTag, "FileUtils: cannot remove file \"%s\": %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    const char* reason = refusedWritePathReason(from);
    if (reason == nullptr) {
        reason = refusedWritePathReason(to);
    }
    if (reason != nullptr) {
        log(LogLevel::Error, kTag, "FileUtils: cannot rename \"%s\" to \"%s\": %s", from.c_str(), to.c_str(), reason);
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        log(LogLevel::Error, kTag, "FileUtils: cannot rename \"%s\" to \"%s\": %s", from.c_str(), to.c_str(),
            std::strerror(errno));
        return false;
    }
    // Only the old path loses its entries. Those that lead to the new path stay right, since a
    // file is there after the rename.
    dropCachedUnder(from, false);
    return true;
}

// Returns -1 for a missing file, a directory or a failed stat, which keeps them apart from an
// empty file's 0.
int64_t FileUtils::getFileSize(const std::string& nameOrPath) const {
    const std::string path = resolve(nameOrPath);
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return -1;
    }
    return static_cast<int64_t>(st.st_size);
}

// Gives the last extension with its dot, in lower case: "a/B.PNG" gives ".png" and "x.tar.gz"
// gives ".gz". In "dir.d/file" the last dot lies before the file's name, so the result is empty.
std::string FileUtils::getFileExtension(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.find_last_of('.');
    // A leading dot names a hidden file, not an extension; a trailing dot has nothing after it.
    if (dot == std::string::npos || dot < nameStart || dot == nameStart || dot + 1 == path.size()) {
        return std::string();
    }
    std::string ext = path.substr(dot);
    // Only A to Z are changed, so the result does not depend on the locale and the bytes of UTF-8
    // letters stay as they are.
    for (char& c : ext) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return ext;
}

// Does the reading without logging. On failure out is empty and reason says why; path holds the
// resolved path, or stays empty when a relative name was not found.
FileStatus FileUtils::readInto(const std::string& nameOrPath, std::string& out, std::string& path,
                               std::string& reason) const {
    out.clear();
    path = resolve(nameOrPath);
    if (path.empty()) {
        reason = "not found";
        return FileStatus::NotExists;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        reason = std::strerror(errno);
        return errno == ENOENT || errno == ENOTDIR ? FileStatus::NotExists : FileStatus::OpenFailed;
    }
    // Checked before the open, because opening a FIFO for reading would block until some process
    // opened it for writing.
    if (!S_ISREG(st.st_mode)) {
        reason = S_ISDIR(st.st_mode) ? "is a directory" : "not a regular file";
        return FileStatus::OpenFailed;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return FileStatus::OpenFailed;
    }
    // Closes the descriptor on every way out below, including an exception thrown while out grows.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Asks the open descriptor again, as the file behind the path may have been replaced since the
    // stat above.
    if (::fstat(fd, &st) != 0) {
        reason = std::string("cannot read its size: ") + std::strerror(errno);
        return FileStatus::ObtainSizeFailed;
    }
    if (static_cast<int64_t>(st.st_size) > kMaxReadSize) {
        reason = "larger than 512 MiB";
        return FileStatus::TooLarge;
    }
    // The size only reserves room. The loop reads until read returns 0, so a file that shrank, or
    // one that reports size 0 as those under /proc do, is still read to its real end.
    out.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0) {
            // A signal arrived before any data was read; nothing is lost by asking again.
            if (errno == EINTR) {
                continue;
            }
            reason = std::strerror(errno);
            out.clear();
            return FileStatus::ReadFailed;
        }
        if (n == 0) {
            break;
        }
        // The file may grow while it is read; the limit holds for what is actually read.
        if (static_cast<int64_t>(out.size()) + n > kMaxReadSize) {
            reason = "larger than 512 MiB";
            out.clear();
            return FileStatus::TooLarge;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    return FileStatus::OK;
}

FileStatus FileUtils::readContents(const std::string& nameOrPath, std::string& out) const {
    std::string path;
    std::string reason;
    const FileStatus status = readInto(nameOrPath, out, path, reason);
    if (status != FileStatus::OK) {
        log(LogLevel::Warn, kTag, "FileUtils: cannot read \"%s\": %s (status %d)",
            path.empty() ? nameOrPath.c_str() : path.c_str(), reason.c_str(), static_cast<int>(status));
    }
    return status;
}

// A failed read and an empty file both give an empty string. A caller that must tell them apart
// uses readContents and its status.
std::string FileUtils::readText(const std::string& nameOrPath) const {
    std::string out;
    readContents(nameOrPath, out);
    return out;
}

Bytes FileUtils::readBytes(const std::string& nameOrPath) const {
    std::string out;
    if (readContents(nameOrPath, out) != FileStatus::OK) {
        return Bytes();
    }
    return Bytes(out.begin(), out.end());
}

// Writes a sibling file, flushes it and renames it over the target. Being in the same folder keeps
// both names on one file system, where rename replaces the target in one step, so a reader opening
// the path gets the old contents or the new, not a part. The folder must already exist. A size of
// 0 skips the write loop and gives an empty file.
bool FileUtils::writeAtomically(const std::string& fullPath, const char* data, size_t size) const {
    const char* refused = refusedWritePathReason(fullPath);
    // back() needs a non-empty string, which the check before it has ensured.
    if (refused == nullptr && fullPath.back() == '/') {
        refused = "names a directory";
    }
    if (refused != nullptr) {
        log(LogLevel::Error, kTag, "FileUtils: cannot write \"%s\": %s", fullPath.c_str(), refused);
        return false;
    }
    const std::string temporary = fullPath + ".tmp";
    // Takes the error as a number because unlink may overwrite errno before the message is made.
    // It returns false so that a caller can clean up, log and leave in one statement.
    auto failWith = [&](const char* stage, int error) {
        ::unlink(temporary.c_str());
        log(LogLevel::Error, kTag, "FileUtils: cannot write \"%s\": %s failed: %s", fullPath.c_str(), stage,
            std::strerror(error));
        return false;
    };
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        // Never unlink here: the open may have failed because the name is something else's.
        log(LogLevel::Error, kTag, "FileUtils: cannot write \"%s\": creating \"%s\" failed: %s", fullPath.c_str(),
            temporary.c_str(), std::strerror(error));
        return false;
    }
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Saved before close, which may set errno itself.
            const int error = errno;
            ::close(fd);
            return failWith("writing", error);
        }
        // write may take less than it was offered: if 60 of 100 bytes are taken, the next round
        // offers the remaining 40 from data + 60.
        written += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename makes it the file, or a power loss
    // could leave an empty file under the real name.
    if (::fdatasync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return failWith("flushing", error);
    }
    // close can still report a write error that was held back, so the rename waits for its result.
    if (::close(fd) != 0) {
        return failWith("closing", errno);
    }
    if (::rename(temporary.c_str(), fullPath.c_str()) != 0) {
        return failWith("renaming into place", errno);
    }
    return true;
}

bool FileUtils::writeText(const std::string& fullPath, std::string_view text) const {
    return writeAtomically(fullPath, text.data(), text.size());
}

bool FileUtils::writeBytes(const std::string& fullPath, const Bytes& data) const {
    return writeAtomically(fullPath, reinterpret_cast<const char*>(data.data()), data.size());
}

// An unreadable file, a plist that does not parse and a root that is not a dictionary all return
// an empty map; only the log tells them apart from an empty dictionary.
ValueMap FileUtils::readValueMap(const std::string& nameOrPath) const {
    std::string text;
    if (readContents(nameOrPath, text) != FileStatus::OK) {
        return ValueMap();
    }
    Value root;
    std::string error;
    if (!plist::parse(text, root, &error)) {
        log(LogLevel::Warn, kTag, "FileUtils: cannot parse plist \"%s\": %s", resolve(nameOrPath).c_str(),
            error.c_str());
        return ValueMap();
    }
    if (!root.isMap()) {
        log(LogLevel::Warn, kTag, "FileUtils: plist \"%s\" has an array root, not a dictionary",
            resolve(nameOrPath).c_str());
        return ValueMap();
    }
    return std::move(root.asValueMap());
}

ValueVector FileUtils::readValueVector(const std::string& nameOrPath) const {
    std::string text;
    if (readContents(nameOrPath, text) != FileStatus::OK) {
        return ValueVector();
    }
    Value root;
    std::string error;
    if (!plist::parse(text, root, &error)) {
        log(LogLevel::Warn, kTag, "FileUtils: cannot parse plist \"%s\": %s", resolve(nameOrPath).c_str(),
            error.c_str());
        return ValueVector();
    }
    if (!root.isVector()) {
        log(LogLevel::Warn, kTag, "FileUtils: plist \"%s\" has a dictionary root, not an array",
            resolve(nameOrPath).c_str());
        return ValueVector();
    }
    return std::move(root.asValueVector());
}

bool FileUtils::writeValueMap(const ValueMap& map, const std::string& fullPath) const {
    // The store writes its whole dictionary once a spin: the text's room is kept for the next.
    thread_local std::string text;
    plist::write(map, text);
    return writeText(fullPath, text);
}

bool FileUtils::writeValueVector(const ValueVector& vec, const std::string& fullPath) const {
    return writeText(fullPath, plist::write(Value(vec)));
}

// Works on the text alone and does not touch the disk. Under "/x", "a/./b/../c" gives "/x/a/c",
// and "a/.." gives "/x/". Absolute names, drive prefixes such as "C:", backslashes and NUL are
// refused with nullopt, as is any name that climbs above base.
std::optional<std::string> FileUtils::joinUnder(const std::string& base, const std::string& relative) {
    if (relative.empty() || relative.front() == '/') {
        return std::nullopt;
    }
    const char first = relative.front();
    const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    if (relative.size() >= 2 && letter && relative[1] == ':') {
        return std::nullopt;
    }
    if (relative.find('\\') != std::string::npos || hasNul(relative)) {
        return std::nullopt;
    }
    // The segments are views into relative, which outlives them, so nothing is copied until the
    // result is put together.
    std::vector<std::string_view> segments;
    std::string_view rest(relative);
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        // Without a slash left, slash is npos and substr takes all that remains; the next line
        // then empties rest and ends the loop.
        const std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Empty segments come from doubled slashes, as in "a//b".
        if (segment.empty() || segment == ".") {
            continue;
        }
        if (segment == "..") {
            // Refused at the moment of climbing out, even if later segments would lead back in:
            // "a/../../x/b" under "/x" fails at its second "..".
            if (segments.empty()) {
                return std::nullopt;
            }
            segments.pop_back();
            continue;
        }
        segments.push_back(segment);
    }
    std::string result = base;
    if (!result.empty() && result.back() != '/') {
        result += '/';
    }
    for (size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) {
            result += '/';
        }
        result += segments[i];
    }
    // Keep a trailing slash: zip directory entries are told apart by it.
    if (!segments.empty() && relative.back() == '/') {
        result += '/';
    }
    return result;
}

}  // namespace engine
