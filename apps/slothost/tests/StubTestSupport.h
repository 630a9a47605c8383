/*
 * Gives the stub's tests their resource folder, a temporary folder, whole-file reads and writes,
 * and a log of reported routes. The log is filled through the stub's observer on one thread and
 * read by the test on another, so both sides take the same mutex.
 */
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "LoopbackStub.h"
#include "engine/services/ScratchFolder.h"

namespace stubtest {

namespace fs = std::filesystem;

inline const fs::path& resources() {
    static const fs::path path = fs::path(SLOT_RESOURCES_DIR).lexically_normal();
    return path;
}

// A fresh folder under the system's temporary one, removed with everything in it; its path as
// the tests join it, without the trailing '/'.
class TempFolder {
public:
    // The scratch path ends in '/', so parent_path() drops just that: "/tmp/x/" becomes "/tmp/x".
    TempFolder() : m_path(fs::path(m_folder.path()).parent_path()) { EXPECT_FALSE(m_folder.path().empty()); }
    const fs::path& path() const { return m_path; }

private:
    // Must stay declared before m_path, which is computed from it.
    engine::ScratchFolder m_folder{"slothost-stub"};
    fs::path m_path;
};

inline std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushing first brings write errors out. ASSERT_TRUE leaves only this function; the caller
    // runs on.
    ASSERT_TRUE(out.flush()) << path;
}

// What the stub's observer reported, in order; filled on the server thread.
class RouteLog {
public:
    using Entry = std::pair<std::string, int>;
    // The callback keeps `this`, so the log must outlive the stub's last report.
    void attach(slothost::LoopbackStub& stub) {
        stub.setRequestObserver([this](const std::string& route, int status) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_entries.emplace_back(route, status);
        });
    }
    std::vector<Entry> entries() const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries;
    }
    int count(const std::string& route) const {
        int found = 0;
        for (const Entry& entry : entries()) {
            found += entry.first == route ? 1 : 0;
        }
        return found;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

}  // namespace stubtest
