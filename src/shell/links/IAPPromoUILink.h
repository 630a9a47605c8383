#pragma once

#include "shell/PopUpTask.h"

class PlayerProgressManager;

// Shows the running time-limited promotion; the store answers at once with 0
// when none runs.
class IAPPromoUILink : public PopUpTask {
public:
    explicit IAPPromoUILink(PlayerProgressManager& playerProgressManager);
    void process() override;

private:
    PlayerProgressManager& m_playerProgressManager;
};
