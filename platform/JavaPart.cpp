#include "platform/JavaPart.h"

#include <mutex>

namespace platform {

namespace {
std::mutex g_mutex;
std::shared_ptr<JavaPart> g_current;
}  // namespace

bool JavaPart::receiveCppCall(const std::string&, const engine::Value&) { return false; }

std::shared_ptr<JavaPart> JavaPart::current() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_current;
}

void JavaPart::install(std::shared_ptr<JavaPart> javaPart) {
    std::shared_ptr<JavaPart> previous;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        previous = std::move(g_current);
        g_current = std::move(javaPart);
    }
    // The old one dies outside the lock: its destructor may log or call back.
}

}  // namespace platform
