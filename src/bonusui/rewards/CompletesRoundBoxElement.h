#pragma once

#include "bonusui/rewards/IBoxRewardElement.h"

// A box that ends the round. It asks for twice the room of other rewards in the box, and a
// box the game opened shows it with "Reveal" rather than "Open".
class CompletesRoundBoxElement : public IBoxRewardElement {
public:
    static CompletesRoundBoxElement* create(const BoxRewardElementConfig& config);

    void playOpenAnimation(std::function<void()> onFinished, bool openedWithoutPick) override;

protected:
    friend class BasicCSBElement;
    static constexpr float kCompletesRoundMixingWeight = 2.0f;
    CompletesRoundBoxElement() : IBoxRewardElement(kCompletesRoundMixingWeight) {}
};
