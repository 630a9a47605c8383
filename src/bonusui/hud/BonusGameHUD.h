#pragma once

#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusengine/ui/BonusGameBasicLayer.h"

// The heads-up layer of a bonus round: its editor scene over the whole screen. So far it only
// loads that scene, where a round description looks for the parts its own scene leaves to the
// HUD (the pick-until-round-over counter background); the panels, the spin button and the
// reward flights are built on this later.
class BonusGameHUD : public BonusGameBasicLayer {
public:
    // Null when the HUD's scene cannot be built.
    static BonusGameHUD* create(const BonusGameHUDAssetsConfig& assets);

    using BonusGameBasicLayer::init;
    bool init(const BonusGameHUDAssetsConfig& assets);

protected:
    friend class BasicCSBElement;
    BonusGameHUD() = default;
};
