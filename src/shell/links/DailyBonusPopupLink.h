#pragma once

#include "shell/PopUpTask.h"

class PlayerProgressManager;

// Shows the consecutive-days bonus and pays the day's rewards.
class DailyBonusPopupLink : public PopUpTask {
public:
    static constexpr const char* kRewardEvent = "DailyBonusReward";

    explicit DailyBonusPopupLink(PlayerProgressManager& playerProgressManager);
    void process() override;

private:
    PlayerProgressManager& m_playerProgressManager;
};
