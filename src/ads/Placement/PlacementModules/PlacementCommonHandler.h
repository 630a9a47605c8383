#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Node;
}

// A task the placement scheduler can run at a placement. `handlePlacementTask` keeps the
// callback, then either reports at once that it cannot run, or shows its popup through the
// feature that owns it and reports when the player is done. It reports exactly once; the
// scheduler disposes of it afterwards, so nothing of the task is touched after its report.
class PlacementCommonHandler : public engine::Ref {
public:
    // (stop the run, something was shown).
    using CurrentPlacementEndCB = std::function<void(bool, bool)>;

    ~PlacementCommonHandler() override = default;
    virtual void handlePlacementTask(const std::string& placementName, const std::string& taskType,
                                     const CurrentPlacementEndCB& callback, engine::Node* parent) = 0;

protected:
    PlacementCommonHandler() = default;
    // Calls the kept callback once; later calls do nothing. May destroy nothing of this task:
    // the scheduler keeps it until the next frame.
    void report(bool stop, bool shown) {
        CurrentPlacementEndCB callback = std::move(m_callback);
        m_callback = nullptr;
        if (callback) {
            callback(stop, shown);
        }
    }

    CurrentPlacementEndCB m_callback;
};
