#pragma once

#include "rewards/dailybonus/IRewardItem.h"

namespace engine {
class Sprite;
}

// A day of one reward, coins or gems: its icon, amount and kind, a blue arrow (a pink one for
// today). Its collect flies the reward's icons to the top bar, marks the day done and reports.
class RegularReward : public IRewardItem {
public:
    static constexpr const char* kScene = "RegularReward.csb";
    static constexpr const char* kDoneAnimation = "doneMark";
    // The done mark comes when the icons have flown this many flight durations.
    static constexpr float kFlightWaitFactor = 1.5f;

    static RegularReward* create(const ConsecutiveDailyRewardData& reward, int dayIndex, int currentDayIndex);

    using IRewardItem::init;
    virtual bool init(const ConsecutiveDailyRewardData& reward, int dayIndex, int currentDayIndex);
    void processCollectFlow(const std::function<void()>& done) override;

    // Asks the icon-fly listener, once, to fly the reward's icons from the item; answers the
    // flight's duration (0, with a soft assertion, for a kind that has no icon).
    float playIconFlowAnimation() const;

protected:
    RegularReward() = default;

private:
    engine::Sprite* m_coinIcon = nullptr;
    engine::Sprite* m_gemsIcon = nullptr;
    engine::Sprite* m_xpIcon = nullptr;
};
