#pragma once

#include <vector>

#include "rewards/dailybonus/IRewardItem.h"

// A gift-box day: coins and gems together. The item has no collect animation of its own; the
// days popup reveals the gift.
class SpecialReward : public IRewardItem {
public:
    static constexpr const char* kScene = "SpecialReward.csb";

    static SpecialReward* create(const std::vector<ConsecutiveDailyRewardData>& rewards, int dayIndex,
                                 int currentDayIndex);

    using IRewardItem::init;
    virtual bool init(const std::vector<ConsecutiveDailyRewardData>& rewards, int dayIndex, int currentDayIndex);
    void processCollectFlow(const std::function<void()>& done) override;

protected:
    SpecialReward() = default;
};
