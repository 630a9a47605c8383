/*
 * Makes a uniquely named folder with mkdtemp and later deletes its whole tree; an empty m_path
 * means there is nothing to delete.
 */
#include "engine/services/ScratchFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {

ScratchFolder::ScratchFolder(const std::string& prefix, const std::string& parent) {
    const std::filesystem::path under = parent.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(parent);
    const std::string pattern = (under / (prefix + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp rewrites the X's in place, so it needs a writable, null-terminated copy.
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr) {
        m_path = std::string(buffer.data()) + "/";
    }
}

void ScratchFolder::remove() {
    // Passing an error_code keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    if (!m_path.empty()) {
        std::filesystem::remove_all(m_path, error);
    }
    m_path.clear();
}

}  // namespace engine
