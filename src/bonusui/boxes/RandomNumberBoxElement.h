#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "bonusui/boxes/IBoxElement.h"

// A box of a random-number round: one of the boxes shown in turn at the same place, as large as
// its touch panel, its rewards stacked as a pick box stacks them and shown from the start. It
// takes no touch and reports itself opened at the end of its "Open".
//
// The scene must hold "rootNode" with the touch panel and "rewardsPanel" directly under
// "nodeReward".
class RandomNumberBoxElement : public IBoxElement {
public:
    static RandomNumberBoxElement* create(int64_t bet, const BonusGameBox& box,
                                          const BonusGameBoxAssetsConfig& boxAssets,
                                          const BonusGameRoundAssetsConfig& roundAssets);

    using IBoxElement::init;
    virtual bool init(const BonusGameRoundAssetsConfig& roundAssets);
    // Each reward takes an equal share of the designed slots of the reward panel, or, while
    // fewer rewards than slots are shown, its mixing weight's share; the stack is centred on the
    // rewards node. False on a content error.
    bool placeRewardElements(engine::Node* rewardsNode, const std::vector<IBoxRewardElement*>& rewards);

    // At the end of "Open" the box rests on it, `done` runs, then the listener hears of it.
    void openBox(std::function<void()> done, bool openedWithoutPick) override;

protected:
    friend class BasicCSBElement;
    RandomNumberBoxElement() = default;
    bool init(int64_t bet, const BonusGameBox& box, const BonusGameBoxAssetsConfig& boxAssets,
              const BonusGameRoundAssetsConfig& roundAssets);

    const BonusGameRoundAssetsConfig* m_roundAssets = nullptr;
};
