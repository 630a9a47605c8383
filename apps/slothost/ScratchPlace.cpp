#include "ScratchPlace.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdint>

namespace slothost {

namespace {

// A run writes a store of a few kilobytes and, with a download, a level's archive: a memory folder
// with less free than this (a container's small default) is left to the disk.
constexpr uint64_t kRoomToSpare = 64ull << 20;

}  // namespace

std::string scratchParent(const char* tmpdir, const std::string& memoryFolder) {
    if (tmpdir != nullptr && *tmpdir != '\0') return "";
    struct statvfs info {};
    if (::access(memoryFolder.c_str(), W_OK | X_OK) != 0 || ::statvfs(memoryFolder.c_str(), &info) != 0) return "";
    if (static_cast<uint64_t>(info.f_bavail) * info.f_frsize < kRoomToSpare) return "";
    return memoryFolder;
}

}  // namespace slothost
