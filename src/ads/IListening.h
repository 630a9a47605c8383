#pragma once

#include <algorithm>
#include <functional>
#include <vector>

// The listeners a module singleton tells of its outcomes, in registration order. It does not
// own them. A walk goes over a copy and skips whoever left meanwhile, so a listener may
// unregister itself or others while it is told, and one registered during a walk waits for the
// next one.
template <class Listener>
class IListening {
protected:
    IListening() = default;
    ~IListening() = default;

    // Appends it unless it is there already (or null).
    void addListener(Listener* listener) {
        if (listener != nullptr && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
            m_listeners.push_back(listener);
        }
    }
    // Removes it; one that is not there is ignored.
    void removeListener(Listener* listener) {
        const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
        if (found != m_listeners.end()) {
            m_listeners.erase(found);
        }
    }
    void removeAllListeners() { m_listeners.clear(); }

    void for_each_listener(const std::function<void(Listener*)>& call) const {
        if (!call) {
            return;
        }
        const std::vector<Listener*> snapshot = m_listeners;
        for (Listener* listener : snapshot) {
            // A listener removed by an earlier one may be gone already: never told.
            if (listener != nullptr && std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end()) {
                call(listener);
            }
        }
    }

    std::vector<Listener*> m_listeners;
};
