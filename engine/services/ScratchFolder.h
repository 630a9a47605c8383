#pragma once

#include <string>

namespace engine {

// A fresh folder under the system's temporary folder, named after `prefix`, removed with
// everything in it when the object goes (or on remove()): a writable path for a run that must
// not touch anything stored. The path ends with '/'; empty when the folder could not be made.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder() { remove(); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    void remove();
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace engine
