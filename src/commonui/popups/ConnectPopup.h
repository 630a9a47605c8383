#pragma once

#include <functional>

#include "commonui/BasicPopup.h"

// The offer to connect a social-network account, with a coin promise when the reward is not 0.
// It reports once, after its disappear animation, whether the player pressed connect (false
// after the close button or the back key).
class ConnectPopup : public BasicPopup {
public:
    static constexpr const char* kIncentiveScene = "FacebookConnectOfferIncentive.csb";
    static constexpr const char* kNonIncentiveScene = "FacebookConnectOfferNonIncentive.csb";

    // Neither attached nor shown: the opener assigns m_connectCallback, adds it and calls show().
    // Null when it cannot be initialised.
    static ConnectPopup* create(int coinReward);

    ~ConnectPopup() override;

    using BasicPopup::init;
    virtual bool init(int coinReward);

    void btnConnectPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // May be empty; read only when the popup closes.
    std::function<void(bool)> m_connectCallback;

protected:
    void onHideFinished() override;

private:
    ConnectPopup();

    bool m_connectPressed = false;
};
