/*
 * Builds the hint from the HUD assets' m_interSpinHintPopup record; once the base class has loaded
 * that scene, initialUISetup() fills the three pick labels through the shared
 * fillPicksCounterTexts().
 */
#include "bonusui/hud/hints/BonusGameInterSpinHintPopup.h"

#include "bonusengine/config/BonusGameHUDAssetsConfig.h"

BonusGameInterSpinHintPopup* BonusGameInterSpinHintPopup::create(const BonusGameHUDAssetsConfig& hudAssets,
                                                            const HintPopUpTextConfig& texts) {
    return createElement<BonusGameInterSpinHintPopup>(hudAssets.m_interSpinHintPopup, texts);
}

bool BonusGameInterSpinHintPopup::init(const HintPopUpTextConfig& texts) { return BasicHintPopup::init(texts); }

void BonusGameInterSpinHintPopup::initialUISetup(const HintPopUpTextConfig& texts) { fillPicksCounterTexts(texts); }
