#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bonusui/boxes/IBoxElement.h"

// An item of a vertical reel: as tall as its touch panel times its box's weight, so that a
// heavier box takes more of the reel, with its rewards stacked in it and shown from the start
// and its look's background stretched to cover it. The game, not the player, picks it; it
// reports itself opened at the end of its "Open".
//
// The scene must hold "rootNode" with the touch panel and "nodeReward" under it; "background",
// "background_glow" and "inscriptionlightFx" are optional.
class ReelBoxElement : public IBoxElement {
public:
    static constexpr const char* kBackgroundNode = "background";
    static constexpr const char* kGlowNode = "background_glow";
    static constexpr const char* kInscriptionLightNode = "inscriptionlightFx";

    static ReelBoxElement* create(int64_t bet, const BonusGameBox& box, const BonusGameBoxAssetsConfig& boxAssets,
                                  const BonusGameRoundAssetsConfig& roundAssets);

    using IBoxElement::init;
    virtual bool init(const BonusGameRoundAssetsConfig& roundAssets);
    // Each reward takes its mixing weight's share of the item's height, the first lowest, and is
    // shrunk (never grown) to fit its share. False on a content error.
    bool placeRewardElements(engine::Node* rewardsNode, const std::vector<IBoxRewardElement*>& rewards);
    // The image (a cached sprite frame, else an image file) centred on `node`, scaled up where it
    // is smaller than the item so that it covers it; nothing when there is no such image.
    void setBackground(engine::Node* node, const std::string& name);

    // At the end of "Open" the box rests on it, `done` runs, then the listener hears of it.
    void openBox(std::function<void()> done, bool openedWithoutPick) override;

protected:
    friend class BasicCSBElement;
    ReelBoxElement() = default;
    bool init(int64_t bet, const BonusGameBox& box, const BonusGameBoxAssetsConfig& boxAssets,
              const BonusGameRoundAssetsConfig& roundAssets);
};
