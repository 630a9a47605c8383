#include "bonusui/hud/BonusGameHUD.h"

BonusGameHUD* BonusGameHUD::create(const BonusGameHUDAssetsConfig& assets) {
    return createElement<BonusGameHUD>(assets);
}

bool BonusGameHUD::init(const BonusGameHUDAssetsConfig& assets) { return BonusGameBasicLayer::init(assets.m_csbFile); }
