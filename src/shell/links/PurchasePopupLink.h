#pragma once

#include "shell/PopUpTask.h"

class PlayerProgressManager;

// Opens the mini shop; on close credits the purchase and lets a placement
// follow.
class PurchasePopupLink : public PopUpTask {
public:
    static constexpr const char* kShopClosePlacementEvent = "DISPLAY_SHOP_CLOSE_PLACEMENT";

    explicit PurchasePopupLink(PlayerProgressManager& playerProgressManager);
    void process() override;

private:
    PlayerProgressManager& m_playerProgressManager;
};
