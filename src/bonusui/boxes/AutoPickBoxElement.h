#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "bonusui/boxes/IBoxElement.h"

// The box of an auto-pick round: the game picks it, so it takes no touch, and it shows its one
// reward from the start, fitted into the box's reward panel. It reports itself opened at the end
// of its "Open".
//
// The scene must hold "rootNode" with the touch panel (which gives the box its size) and
// "rewardsPanel" directly under "nodeReward"; a box whose logic gives no reward or more than
// one cannot be shown. Either is a content error and the box is not built.
class AutoPickBoxElement : public IBoxElement {
public:
    static AutoPickBoxElement* create(int64_t bet, const BonusGameBox& box, const BonusGameBoxAssetsConfig& boxAssets,
                                      const BonusGameRoundAssetsConfig& roundAssets);

    using IBoxElement::init;
    virtual bool init(const BonusGameRoundAssetsConfig& roundAssets);
    // Shows the one reward at once, scaled to fit the reward panel and centred in it. False on a
    // content error.
    bool placeRewardElements(engine::Node* rewardsNode, const std::vector<IBoxRewardElement*>& rewards);

    // At the end of "Open" the box rests on it, `done` runs, then the listener hears of it.
    void openBox(std::function<void()> done, bool openedWithoutPick) override;

protected:
    friend class BasicCSBElement;
    AutoPickBoxElement() = default;
    bool init(int64_t bet, const BonusGameBox& box, const BonusGameBoxAssetsConfig& boxAssets,
              const BonusGameRoundAssetsConfig& roundAssets);

    const BonusGameRoundAssetsConfig* m_roundAssets = nullptr;
};
