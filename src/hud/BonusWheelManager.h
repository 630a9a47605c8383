#pragma once

#include "engine/base/Types.h"
#include "engine/ui/Widget.h"

class HudLayer;

// Places the bonus wheel's button on the HUD while the wheel's speed-up is active, and forwards
// the moves that the banner and the meter view ask of it. The game scene owns one for its life.
class BonusWheelManager {
public:
    static constexpr const char* kSpeedUpActiveKey = "IS_SPEEDUP_ACTIVE_FLAG";

    explicit BonusWheelManager(HudLayer* hudLayer);
    virtual ~BonusWheelManager();
    BonusWheelManager(const BonusWheelManager&) = delete;
    BonusWheelManager& operator=(const BonusWheelManager&) = delete;

    void showBonusWheelButton();
    void hideBonusWheelButton();
    void bonusWheelButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void adjustForBannerView(const engine::Vec2& offset);
    void discardBannerViewAdjustment();
    void adjustForMeterView(const engine::Vec2& offset);
    void discardMeterViewAdjustment();

private:
    HudLayer* m_hudLayer;
};
