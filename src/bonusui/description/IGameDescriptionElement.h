#pragma once

#include "bonusengine/config/BonusGameDescriptionAssetsConfig.h"
#include "bonusengine/ui/BasicCSBElement.h"

// What a round asks of the player, shown in the HUD's description node: one editor scene per
// game type, its root at the scale the HUD's assets give. The round strategy reports after every
// HUD update how many round-completing picks are left; only the kind that shows them reacts.
class IGameDescriptionElement : public BasicCSBElement {
public:
    using BasicCSBElement::init;
    // False when the record's scene cannot be built. The record outlives the element (it belongs
    // to the bonus game's assets).
    bool init(const BonusGameDescriptionAssetsConfig& description);

    virtual void setCompletesRoundThreshold(int left);

protected:
    IGameDescriptionElement() = default;

    const BonusGameDescriptionAssetsConfig* m_description = nullptr;
};
