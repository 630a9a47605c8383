#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {
class IntervalAction;
}

// Takes a reel's stopping movement and returns it wrapped in the easing with which the reel comes
// to rest (a new autoreleased action).
using ReelStopEffect = std::function<engine::IntervalAction*(engine::IntervalAction*)>;

// The stop effects a settings file may name for its reels.
class ReelStopEffects {
public:
    // Built once, on first use.
    static const std::map<std::string, ReelStopEffect>& getReelActionsMap();
    // Null when the name is not in the table.
    static const ReelStopEffect* find(const std::string& name);
    // The effect reels use unless a settings file names another one.
    static ReelStopEffect getDefaultStopEffect();
};
