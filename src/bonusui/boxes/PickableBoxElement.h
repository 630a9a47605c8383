#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "bonusui/boxes/IBoxElement.h"
#include "engine/ui/TouchEventType.h"

struct BonusGameSymbolsAssetsConfig;
class PlayerMatchesSymbol;

// The box of a pick grid: as large as its touch panel, its rewards stacked in the reward panel,
// a tap on a closed box reported as a pick. The box reports itself opened at the
// "RewardShownEvent" of its "Open", not at the animation's end: a scene that keys no such event
// never reports it. In a match round it carries its symbol behind the box scene.
//
// The scene must hold "rootNode" with the touch panel as a direct layout child and
// "rewardsPanel" directly under "nodeReward"; without them the box is a content error and not
// built.
class PickableBoxElement : public IBoxElement {
public:
    // --- Life cycle ------------------------------------------------------------------------
    static PickableBoxElement* create(int64_t bet, const BonusGameBox& box, const BonusGameBoxAssetsConfig& boxAssets,
                                      const BonusGameRoundAssetsConfig& roundAssets);
    // With the match round's symbol; null too when the symbol's scene cannot be built.
    static PickableBoxElement* create(int64_t bet, const BonusGameBox& box, const BonusGameBoxAssetsConfig& boxAssets,
                                      const BonusGameRoundAssetsConfig& roundAssets,
                                      const BonusGameSymbolsAssetsConfig& symbol);

    using IBoxElement::init;
    virtual bool init(const BonusGameRoundAssetsConfig& roundAssets, const BonusGameSymbolsAssetsConfig& symbol);
    virtual bool init(const BonusGameRoundAssetsConfig& roundAssets);

    // --- Steps of init -------------------------------------------------------------------------
    // Stacks `rewards` in the panel: each takes an equal share of the designed slots, or, while
    // fewer rewards than slots are shown, its mixing weight's share (scaled up to it when that
    // weight is above 1); the stack is centred on the rewards node. False on a content error.
    bool placeRewardElements(engine::Node* rewardsNode, const std::vector<IBoxRewardElement*>& rewards);
    void registerFrameEvents();
    // The symbol at the box's centre, behind the box scene. False when it cannot be built.
    bool initSymbolUI(const BonusGameSymbolsAssetsConfig& symbol);

    // --- Taps ----------------------------------------------------------------------------------
    // Only a touch released on the panel of a closed box that the grid lets be picked picks it.
    virtual void onTouchEvent(engine::Ref* sender, engine::ui::TouchEventType type);

    // --- What the grid and the commands ask of a box -----------------------------------------
    void revealReward(std::function<void()> done) override;
    void openBox(std::function<void()> done, bool openedWithoutPick) override;
    void flashBox(std::function<void()> done) override;

    PlayerMatchesSymbol* getSymbol() const { return m_symbol; }

protected:
    friend class BasicCSBElement;
    PickableBoxElement() = default;
    bool init(int64_t bet, const BonusGameBox& box, const BonusGameBoxAssetsConfig& boxAssets,
              const BonusGameRoundAssetsConfig& roundAssets, const BonusGameSymbolsAssetsConfig* symbol);

    PlayerMatchesSymbol* m_symbol = nullptr;  // child; null outside match rounds
    const BonusGameRoundAssetsConfig* m_roundAssets = nullptr;
};
