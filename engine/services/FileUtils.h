#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Types.h"
#include "engine/services/Value.h"

namespace engine {

// The numeric values are logged by callers and must stay as they are.
enum class FileStatus {
    OK = 0,
    NotExists = 1,
    OpenFailed = 2,
    ReadFailed = 3,
    NotInitialized = 4,  // reserved, never produced
    TooLarge = 5,
    ObtainSizeFailed = 6
};

// Resource lookup through search paths, plus reads and atomic writes. Relative names are
// resolved under the search paths and the resource root and may never climb out of them;
// everything that changes the disk takes absolute paths only. Failures log one line
// (tag "engine") naming the file and the reason.
class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    void setResourceRoot(const std::string& dir);  // made absolute; stored with a trailing '/'
    const std::string& getResourceRoot() const { return m_resourceRoot; }
    void setWritablePath(const std::string& dir);  // created if missing; stored with a trailing '/'
    const std::string& getWritablePath() const { return m_writablePath; }

    // Stored in full form: a relative entry becomes resource root + entry; all end with '/'.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // A cached answer under the writable path (downloads, caches) is checked again on every
    // lookup; one among the shipped resources is given as cached.
    std::string fullPathFor(const std::string& name) const;        // "" when not found or refused
    std::string getCachedFullPath(const std::string& name) const;  // "" when not cached
    void purgeCache();

    bool fileExists(const std::string& nameOrPath) const;  // regular files only
    bool directoryExists(const std::string& path) const;
    bool createDirectory(const std::string& path) const;  // with missing parents; true if it exists afterwards
    bool removeDirectory(const std::string& path) const;  // recursive; true if it is gone afterwards
    bool removeFile(const std::string& path) const;       // also drops the name from the resolution cache
    bool renameFile(const std::string& from, const std::string& to) const;
    int64_t getFileSize(const std::string& nameOrPath) const;  // -1 when missing
    static std::string getFileExtension(const std::string& path);  // ".png" in lower case, "" when none

    FileStatus readContents(const std::string& nameOrPath, std::string& out) const;
    std::string readText(const std::string& nameOrPath) const;  // "" on any failure
    Bytes readBytes(const std::string& nameOrPath) const;       // empty on any failure
    bool writeText(const std::string& fullPath, std::string_view text) const;  // atomic
    bool writeBytes(const std::string& fullPath, const Bytes& data) const;     // atomic

    ValueMap readValueMap(const std::string& nameOrPath) const;        // plist; empty on missing, malformed or array root
    ValueVector readValueVector(const std::string& nameOrPath) const;  // plist; empty on missing, malformed or dict root
    bool writeValueMap(const ValueMap& map, const std::string& fullPath) const;        // atomic plist
    bool writeValueVector(const ValueVector& vec, const std::string& fullPath) const;  // atomic plist

    // base + the normalised relative path, or nothing when the relative path is empty,
    // absolute, has a drive prefix, contains a backslash or NUL, or climbs out of base.
    static std::optional<std::string> joinUnder(const std::string& base, const std::string& relative);

private:
    FileUtils();

    std::string resolve(const std::string& nameOrPath) const;
    // Under the resource root and not under the writable path: a file that only the build ships.
    bool isShippedPath(const std::string& path) const;
    FileStatus readInto(const std::string& nameOrPath, std::string& out, std::string& path,
                        std::string& reason) const;
    bool writeAtomically(const std::string& fullPath, const char* data, size_t size) const;
    void dropCachedUnder(const std::string& path, bool asDirectory) const;

    std::string m_resourceRoot;
    std::string m_writablePath;
    std::vector<std::string> m_searchPaths;
    mutable std::mutex m_cacheMutex;
    mutable std::unordered_map<std::string, std::string> m_cache;
};

}  // namespace engine
