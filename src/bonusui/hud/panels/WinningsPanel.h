#pragma once

#include "bonusui/hud/panels/IHUDPanel.h"

struct BonusGameRewardNodes;

// The top bar of a round: picks left and/or the round's outcome multiplier, as the round asks. A
// bar that shows nothing tells how far the round may move up into its place.
class WinningsPanel : public IHUDPanel {
public:
    // Null only when the engine cannot make the node.
    static WinningsPanel* create(engine::Node* node, bool showPicks, bool showMultiplier,
                                 const BonusGameRewardNodes& rewardNodes);

    using IHUDPanel::init;
    bool init(engine::Node* node, bool showPicks, bool showMultiplier, const BonusGameRewardNodes& rewardNodes);

    // 0 while the bar shows something; otherwise 0.6 of the bar's height.
    float getTopBarOffset() const { return m_topBarOffset; }

protected:
    friend class IHUDPanel;
    WinningsPanel() = default;

private:
    // The share of its height by which an empty bar lets the round move up.
    static constexpr float kEmptyBarShare = 0.6f;

    float m_topBarOffset = 0.0f;
};
