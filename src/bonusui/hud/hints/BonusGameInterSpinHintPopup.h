#pragma once

#include "bonusui/hud/hints/BasicHintPopup.h"

struct BonusGameHUDAssetsConfig;

// The hint shown between two spins or picks: the pick it is at, the picks in all and their suffix. Its
// record is the HUD's "hint_popup_interSpin".
class BonusGameInterSpinHintPopup : public BasicHintPopup {
public:
    // Not shown and not placed; null when the record's scene cannot be built.
    static BonusGameInterSpinHintPopup* create(const BonusGameHUDAssetsConfig& hudAssets,
                                              const HintPopUpTextConfig& texts);

    using BasicHintPopup::init;
    bool init(const HintPopUpTextConfig& texts) override;
    void initialUISetup(const HintPopUpTextConfig& texts) override;

protected:
    friend class BasicCSBElement;
    BonusGameInterSpinHintPopup() = default;
};
