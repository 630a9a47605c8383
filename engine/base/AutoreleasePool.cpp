/*
 * Holds objects whose release is deferred and gives back one reference per entry when the pool is
 * drained. A thread uses the pool set for it, otherwise the process-wide one.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

namespace {
thread_local AutoreleasePool* t_threadPool = nullptr;
}

AutoreleasePool* AutoreleasePool::current() {
    if (t_threadPool != nullptr) {
        return t_threadPool;
    }
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::setThreadPool(AutoreleasePool* pool) { t_threadPool = pool; }

void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

void AutoreleasePool::drain() {
    while (!m_objects.empty()) {
        m_draining.clear();
        // Release can run destructors that autorelease again; they append to m_objects, which this
        // loop isn't walking.
        m_draining.swap(m_objects);
        for (Ref* object : m_draining) {
            object->release();
        }
    }
    m_draining.clear();
}

}  // namespace engine
