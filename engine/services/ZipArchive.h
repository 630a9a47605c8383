#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

// Read-only access to a zip archive on disk or in memory.
// The central directory is read once when the archive opens; an archive whose
// directory cannot be walked completely is refused, so a successful open means
// every listed name is reachable.
//
// Archives come from outside, so each is bounded: one holding more entries, or declaring more
// uncompressed bytes in all, than the limits is refused at open, and an entry that inflates past
// its own declared size is refused while it is read, so reading every entry inflates at most the
// total limit whatever the headers claim.
class ZipArchive {
public:
    // Process-wide setting; an archive keeps the limits in force when it was opened.
    struct Limits {
        uint64_t maxTotalBytes = 512ull * 1024 * 1024;  // declared uncompressed bytes of all entries
        size_t maxEntries = 10000;
    };
    static void setLimits(const Limits& limits);
    static Limits getLimits();

    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // nullptr (and one log line naming the file and the reason) when missing or not a zip.
    static std::unique_ptr<ZipArchive> openFile(const std::string& fullPath);
    // Same contract over an owned buffer.
    static std::unique_ptr<ZipArchive> openBuffer(Bytes data);

    std::string firstEntryName();  // "" when the archive has no entries; makes it the current entry
    std::string nextEntryName();   // "" after the last entry
    bool readCurrentEntry(Bytes& out);  // false on a damaged or encrypted entry, or without a current entry
    bool readEntry(const std::string& name, Bytes& out);  // first entry stored under exactly this name
    std::vector<std::string> entryNames();  // in archive order, as stored

    static bool isDirectoryName(const std::string& name);  // ends with '/'
    // Not empty, not absolute, no drive prefix, no '\\', no NUL, no ".." segment.
    static bool isSafeEntryName(const std::string& name);

private:
    struct Impl;
    explicit ZipArchive(std::unique_ptr<Impl> impl);
    static std::unique_ptr<ZipArchive> open(std::unique_ptr<Impl> impl, const std::string& label);
    bool readAt(size_t index, Bytes& out);

    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
