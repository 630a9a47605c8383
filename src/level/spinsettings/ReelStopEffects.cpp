/*
 * Maps effect names to functions that wrap a movement action in an easing. Most come from one
 * template, which fits easings created from the movement alone; ElasticOut has its own lambda
 * because it also passes a period. Lookups by name read one static table, while the default effect
 * is built without it.
 */
#include "level/spinsettings/ReelStopEffects.h"

#include "engine/actions/EaseActions.h"

namespace {

// The lambda captures nothing and creates a new action on each call, so one effect can serve
// several reels.
template <class Ease>
ReelStopEffect easeWith() {
    return [](engine::IntervalAction* movement) -> engine::IntervalAction* { return Ease::create(movement); };
}

// Elastic stops settle faster than the easing's usual period would let them.
constexpr float kElasticStopPeriod = 0.3f;

}  // namespace

const std::map<std::string, ReelStopEffect>& ReelStopEffects::getReelActionsMap() {
    static const std::map<std::string, ReelStopEffect> reelActionsMap = {
        {"BackIn", easeWith<engine::EaseBackIn>()},
        {"BackOut", easeWith<engine::EaseBackOut>()},
        {"BackInOut", easeWith<engine::EaseBackInOut>()},
        {"BounceIn", easeWith<engine::EaseBounceIn>()},
        {"BounceOut", easeWith<engine::EaseBounceOut>()},
        {"BounceInOut", easeWith<engine::EaseBounceInOut>()},
        {"SineIn", easeWith<engine::EaseSineIn>()},
        {"SineOut", easeWith<engine::EaseSineOut>()},
        {"SineInOut", easeWith<engine::EaseSineInOut>()},
        {"ElasticOut",
         [](engine::IntervalAction* movement) -> engine::IntervalAction* {
             return engine::EaseElasticOut::create(movement, kElasticStopPeriod);
         }},
    };
    return reelActionsMap;
}

const ReelStopEffect* ReelStopEffects::find(const std::string& name) {
    const auto& reelActionsMap = getReelActionsMap();
    auto it = reelActionsMap.find(name);
    // The pointer stays valid after the call because the table is static and const.
    return it == reelActionsMap.end() ? nullptr : &it->second;
}

// The same easing as the table's "BackOut" entry.
ReelStopEffect ReelStopEffects::getDefaultStopEffect() { return easeWith<engine::EaseBackOut>(); }
