#pragma once

#include <string>

namespace engine {

// A fresh folder named after `prefix`, removed with everything in it when the object goes (or
// on remove()): a writable path for a run that must not touch anything stored, or a place to
// stage files before they are renamed into place. It is made under `parent` when one is given
// (a rename only stays atomic on one file system), else under the system's temporary folder.
// The path ends with '/'; empty when the folder could not be made.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix, const std::string& parent = "");
    ~ScratchFolder() { remove(); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    void remove();
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace engine
