#pragma once

#include <functional>
#include <vector>

#include "commonui/BasicPopup.h"
#include "rewards/ConsecutiveDailyRewardData.h"

namespace engine {
class Node;
}

// The gift box of a coins-and-gems day, opened: both amounts and a collect button. Only coins
// fly when it is collected. It reads the day's rewards through a pointer to the gift item's
// list, which the days popup keeps (invisible) until this popup has reported.
class GiftRewardPopup : public BasicPopup {
public:
    static constexpr const char* kScene = "GiftReward.csb";
    static constexpr const char* kAppearSound = "SuccessPopUp_Sound";
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kFlightWaitFactor = 1.5f;

    using Callback = std::function<void(const std::vector<ConsecutiveDailyRewardData>& rewards)>;

    static GiftRewardPopup* create(const std::vector<ConsecutiveDailyRewardData>* rewards, const Callback& callback);
    ~GiftRewardPopup() override;

    using BasicPopup::init;
    virtual bool init();
    void playPopupAppearSFX() override;
    void onHideFinished() override;

    void btnCollectPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Asks the icon-fly listener, once, to fly coins from the coin icon; answers the duration.
    float playIconFlowAnimation() const;

private:
    GiftRewardPopup(const std::vector<ConsecutiveDailyRewardData>* rewards, const Callback& callback);

    const std::vector<ConsecutiveDailyRewardData>* m_rewards;  // not owned
    Callback m_callback;
    engine::Node* m_coinIcon = nullptr;
    engine::Node* m_xpIcon = nullptr;
    engine::Node* m_gemIcon = nullptr;
    bool m_collectStarted = false;
};
