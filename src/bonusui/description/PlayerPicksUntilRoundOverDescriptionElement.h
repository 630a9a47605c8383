#pragma once

#include <vector>

#include "bonusui/description/IGameDescriptionElement.h"
#include "engine/base/RefPtr.h"

class BonusGameHUD;
class CompletesRoundCounterButton;

// The description of a round that ends after a number of round-completing picks: the number
// ("3x") and one light per pick, side by side in the counter background. The lights go dark
// from the first as completing boxes are found, so the lit ones are those still to find. A
// description scene without a counter background uses the HUD's.
class PlayerPicksUntilRoundOverDescriptionElement final : public IGameDescriptionElement {
public:
    static constexpr const char* kThresholdLabel = "txtRoundOverThreshold";
    static constexpr const char* kCounterBackground = "counterBackground";

    // `hud` may be null; `threshold` is the round's completing picks (at least 1). Null when a
    // scene cannot be built; then no light is left in any counter background.
    static PlayerPicksUntilRoundOverDescriptionElement* create(const BonusGameDescriptionAssetsConfig& description,
                                                               const BonusGameHUD* hud, int threshold);

    using IGameDescriptionElement::init;
    bool init(const BonusGameDescriptionAssetsConfig& description, int threshold, const BonusGameHUD* hud);

    // The last `left` lights stay lit, the others go dark.
    void setCompletesRoundThreshold(int left) override;

private:
    friend class BasicCSBElement;
    PlayerPicksUntilRoundOverDescriptionElement() = default;

    engine::Node* findCounterBackground(const BonusGameHUD* hud) const;
    bool addCounterButtons(engine::Node* background, int threshold);

    // Children of the counter background, in order; held, since that background may be the HUD's.
    std::vector<engine::RefPtr<CompletesRoundCounterButton>> m_counterButtons;
};
