#pragma once

#include "shell/PopUpTask.h"

class PlayerProgressManager;

// Opens the main shop; on close credits the purchase, refreshes the valid bets
// and lets a placement follow.
class MainShopPopupLink : public PopUpTask {
public:

    explicit MainShopPopupLink(PlayerProgressManager& playerProgressManager);
    void process() override;

private:
    PlayerProgressManager& m_playerProgressManager;
};
