/*
 * Builds the hint from the HUD assets' m_startSpinHintPopup record and leaves loading, touches and
 * animations to the base class, adding only the pick texts when init() calls initialUISetup().
 */
#include "bonusui/hud/hints/BonusGameStartSpinHintPopup.h"

#include "bonusengine/config/BonusGameHUDAssetsConfig.h"

BonusGameStartSpinHintPopup* BonusGameStartSpinHintPopup::create(const BonusGameHUDAssetsConfig& hudAssets,
                                                            const HintPopUpTextConfig& texts) {
    return createElement<BonusGameStartSpinHintPopup>(hudAssets.m_startSpinHintPopup, texts);
}

bool BonusGameStartSpinHintPopup::init(const HintPopUpTextConfig& texts) { return BasicHintPopup::init(texts); }

void BonusGameStartSpinHintPopup::initialUISetup(const HintPopUpTextConfig& texts) { fillPicksCounterTexts(texts); }
