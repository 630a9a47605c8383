#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds one reference per autorelease() call until the end of the frame.
class AutoreleasePool {
public:
    // The shared pool, or the calling thread's own while it runs a director of its own
    // (Director::ThreadScope).
    static AutoreleasePool* current();
    // Makes `pool` the calling thread's pool; null returns the thread to the shared one.
    static void setThreadPool(AutoreleasePool* pool);

    void addObject(Ref* object);
    // Releases everything, repeating while releases autorelease more objects.
    void drain();
    size_t size() const { return m_objects.size(); }
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_draining;
};

}  // namespace engine
