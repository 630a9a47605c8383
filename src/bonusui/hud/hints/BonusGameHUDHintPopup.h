#pragma once

#include "bonusui/hud/hints/BasicHintPopup.h"

// The hint a round opens with: what the round is about, and how many free spins and picks it
// gives. An amount without its own suffix label reads "amount suffix" in one label.
class BonusGameHUDHintPopup : public BasicHintPopup {
public:
    // Not shown and not placed; null when the record's scene cannot be built.
    static BonusGameHUDHintPopup* create(const BonusGameHUDHintPopupConfig& record, const HintPopUpTextConfig& texts);

    using BasicHintPopup::init;
    bool init(const HintPopUpTextConfig& texts) override;
    void initialUISetup(const HintPopUpTextConfig& texts) override;

protected:
    friend class BasicCSBElement;
    BonusGameHUDHintPopup() = default;
};
