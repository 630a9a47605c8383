#pragma once

#include <string>

namespace slothost {

// Where the host's temporary folder goes: it is removed at exit, so nothing in it has to outlive a
// power loss, and in a folder kept in memory the store's syncs and file replacements (one a spin)
// cost nothing, where on a disk they are about a third of a run. `tmpdir` (the environment's
// TMPDIR, may be null) still says where temporary files go when it names a folder; otherwise
// `memoryFolder` when it is a writable folder with room to spare, else "" (the system's temporary
// folder).
std::string scratchParent(const char* tmpdir, const std::string& memoryFolder = "/dev/shm");

}  // namespace slothost
