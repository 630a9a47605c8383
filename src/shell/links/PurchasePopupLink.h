#pragma once

#include "shell/PopUpTask.h"

class PlayerProgressManager;

// Opens the mini shop; on close credits the purchase and lets a placement
// follow.
class PurchasePopupLink : public PopUpTask {
public:

    explicit PurchasePopupLink(PlayerProgressManager& playerProgressManager);
    void process() override;

private:
    PlayerProgressManager& m_playerProgressManager;
};
