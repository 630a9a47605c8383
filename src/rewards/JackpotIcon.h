#pragma once

#include "engine/scene/Layer.h"

// The jackpot tab a game scene shows on its HUD for a level with a jackpot: whether the player's
// bet makes the jackpot winnable, closed at each spin start, paused while a popup is shown. It
// keeps that state and a background of the tab's height, without scenes, timelines or a
// counting label.
class JackpotIcon : public engine::Layer {
public:
    static constexpr const char* kBackgroundName = "rewardBg";
    static constexpr float kBackgroundHeight = 96.0f;

    // Null when init fails.
    static JackpotIcon* create(int gameId, bool isEligible);
    using engine::Layer::init;
    bool init(int gameId, bool isEligible);

    void updateEligible(bool isEligible);
    void runEligibilityCloseAnimation();
    void lockSchedule();
    void unlockSchedule();
    void activateEligibilitySchedule();
    void deactivateEligibilitySchedule();
    float getBgHeight() const;

    int getGameId() const { return m_gameId; }
    bool isEligible() const { return m_isEligible; }
    bool isScheduleLocked() const { return m_isScheduleLocked; }
    bool isEligibilityScheduleActive() const { return m_isEligibilityScheduleActive; }
    int getCloseAnimationCount() const { return m_closeAnimationCount; }

protected:
    JackpotIcon() = default;

private:
    int m_gameId = 0;
    bool m_isEligible = false;
    bool m_isScheduleLocked = false;
    bool m_isEligibilityScheduleActive = true;
    int m_closeAnimationCount = 0;
    engine::Node* m_background = nullptr;
};
