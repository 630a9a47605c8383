#pragma once

#include <string>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace test_support {

// Counts the times a file is replaced by a rename into its folder, as atomic writes do, from the
// kernel's record of the folder's events: the event is queued before rename() returns, so what
// take() reads depends on what was written, never on how fast. The kernel merges an event with an
// identical one queued just before it, so the renames out of the temporary names are watched too:
// they stand between two replacements. Header-only, for any test target.
class FileReplacements {
public:
    explicit FileReplacements(const std::string& file) {
        const size_t slash = file.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
        m_name = slash == std::string::npos ? file : file.substr(slash + 1);
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0 && inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO) < 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~FileReplacements() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    FileReplacements(const FileReplacements&) = delete;
    FileReplacements& operator=(const FileReplacements&) = delete;

    bool isWatching() const { return m_fd >= 0; }

    // The replacements since the last call.
    int take() {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = m_fd < 0 ? -1 : read(m_fd, buffer, sizeof buffer);
            if (got <= 0) {
                return count;
            }
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_MOVED_TO) != 0 && event->len > 0 && m_name == event->name) {
                    ++count;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_fd = -1;
    std::string m_name;
};

}  // namespace test_support
