#pragma once

#include <cstdint>
#include <vector>

#include "commonui/BasicPopup.h"
#include "rewards/BonusGameWheelSpinType.h"

class WheelSpinLayerRewardPanel;
namespace engine {
class Speed;
class Sprite;
namespace ui {
class ImageView;
}
}  // namespace engine

// The prize wheel of 16 segments: it starts by itself two seconds after it appears, turns at
// speed for 3 to 5 seconds (a device-seeded draw), brakes, and stops on the first frame that
// finds the wheel within 5 % of a segment past a segment edge; the segment under the pointer
// pays. The result is never drawn in advance, it follows from the motion. The layer credits
// nothing: once hidden it hands (segment + level bonus, type) to its close callback. Other
// sounds are paused while it shows and resumed after the callback. Main thread only.
class WheelSpinLayer : public BasicPopup {
public:
    static constexpr const char* kScene = "WheelSpinLayer.csb";
    static constexpr int64_t kLevelBonusPerStar = 10000;
    static const std::vector<int64_t> defaultWinAmounts;

    // The timed wheel: the default amounts, collected by the player.
    static WheelSpinLayer* create(int64_t levelBonusBase, const engine::ui::ImageView* activationButton,
                                  BonusGameWheelSpinType type, const WheelSpinCloseCB& onClosed);
    // A count of amounts other than 16 is refused ("Invalid Win amounts count").
    static WheelSpinLayer* create(int64_t levelBonusBase, const engine::ui::ImageView* activationButton,
                                  BonusGameWheelSpinType type, const WheelSpinCloseCB& onClosed,
                                  const std::vector<int64_t>& winAmounts, bool autoCollect);
    ~WheelSpinLayer() override;

    using BasicPopup::init;
    bool init() override;
    void update(float dt) override;
    void onShowFinished() override;
    void onHideFinished() override;
    void onBackButtonPressed() override;
    // A wheel taken away before it closed (its scene replaced) still gives the sounds back.
    void onExit() override;

    bool isActivatedByButton() const { return m_activationButton != nullptr; }
    float getSpeedFactor() const { return m_speedFactor; }
    int64_t getTotalWin() const { return m_totalWin; }

private:
    WheelSpinLayer(const engine::ui::ImageView* activationButton, BonusGameWheelSpinType type,
                   std::vector<int64_t> winAmounts, bool autoCollect, WheelSpinCloseCB onClosed,
                   int64_t levelBonusBase);

    void setWheelTexts();
    void startWheel();
    void onSpinStarted();
    void stopWheel();
    void updateClickerRotation(double wheelAngle, double segmentAngle, float deflection);
    void onWheelStopped();
    void updateScores();
    void processCollectButton();
    void resumeSounds();

    const engine::ui::ImageView* m_activationButton;  // not owned; may be null
    BonusGameWheelSpinType m_wheelType;
    std::vector<int64_t> m_winAmounts;
    WheelSpinCloseCB m_closeCallback;
    int m_levelBonusBase;
    engine::Sprite* m_wheelSprite = nullptr;
    engine::Sprite* m_clicker = nullptr;
    bool m_readyToStop = false;
    bool m_accelerating = true;
    bool m_decelerating = false;
    float m_speedFactor = 1.0f;
    bool m_clickerReleased = true;
    int64_t m_selectedWin = 0;
    int64_t m_totalWin = 0;
    int m_spinSoundId = -1;
    engine::Speed* m_speedAction = nullptr;  // retained while the wheel turns
    bool m_autoCollect;
    bool m_soundsPaused = false;
    WheelSpinLayerRewardPanel* m_rewardPanel = nullptr;
};
