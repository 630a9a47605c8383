#pragma once

#include <functional>

#include "commonui/BasicPopup.h"
#include "commonui/popups/LevelUpPopupData.h"

namespace engine::ui {
class BitmapText;
}

class LevelUpOfferNode;

// The new level, its coin bonus and maximum bet, with the multiplier offer in a corner. An
// active offer counts the bonus up to bonus × multiplier right after the appear animation; an
// offer to activate waits for the opener, who calls multiplyLevelUpBonusAmount once it has paid.
// Collecting (button, a tap anywhere, back key) happens once: onCollect, the coin flight, 0.8 s,
// the hide; then either onFinished, or the game-unlocked popup, whose close ends the sequence.
class LevelUpPopup : public BasicPopup {
public:
    static constexpr const char* kScene = "LevelUpPopup.csb";
    static constexpr float kCountUpSeconds = 0.3f;
    // Time the coin flight gets before the popup starts to leave.
    static constexpr float kFlightHeadStartSeconds = 0.8f;

    // Neither attached nor shown; null when it cannot be initialised.
    static LevelUpPopup* create(const LevelUpPopupData& data);

    ~LevelUpPopup() override;

    using BasicPopup::init;
    bool init() override;

    // The opener has credited the multiplied bonus: the idle loop stops and the amount counts up.
    void multiplyLevelUpBonusAmount();
    // Comes back after the opener stepped it aside.
    void playAppearAnimation();
    // Steps aside (the popup stays attached) while the opener shows a video or a message.
    void playDisappearAnimation(const std::function<void()>& callback);

    void performCollect();
    void btnCollectPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void blanketPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    void playPopupAppearSFX() override;
    void onShowFinished() override;
    void onHideFinished() override;
    void onBackButtonPressed() override;

    LevelUpOfferNode* getOfferNode() const { return m_offerNode; }

private:
    explicit LevelUpPopup(const LevelUpPopupData& data);

    void playMultiplyAmountAnimation();
    void playCollectAnimation();
    void showCoins(long long amount);

    LevelUpPopupData m_popupData;
    engine::Node* m_coinNode = nullptr;
    engine::ui::BitmapText* m_txtCoins = nullptr;
    LevelUpOfferNode* m_offerNode = nullptr;  // child of the popup
};
