#pragma once

#include "bonusui/hud/hints/BasicHintPopup.h"

struct BonusGameHUDAssetsConfig;

// The hint shown before the round's first spin or pick: the pick it is at, the picks in all and their suffix. Its
// record is the HUD's "hint_popup_startSpin".
class BonusGameStartSpinHintPopup : public BasicHintPopup {
public:
    // Not shown and not placed; null when the record's scene cannot be built.
    static BonusGameStartSpinHintPopup* create(const BonusGameHUDAssetsConfig& hudAssets,
                                              const HintPopUpTextConfig& texts);

    using BasicHintPopup::init;
    bool init(const HintPopUpTextConfig& texts) override;
    void initialUISetup(const HintPopUpTextConfig& texts) override;

protected:
    friend class BasicCSBElement;
    BonusGameStartSpinHintPopup() = default;
};
