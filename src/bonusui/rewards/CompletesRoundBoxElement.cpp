/*
 * Builds the element from the config alone and chooses its opening animation by whether the box
 * was opened without a pick, handing the callback on to playAnimationSafe.
 */
#include "bonusui/rewards/CompletesRoundBoxElement.h"

CompletesRoundBoxElement* CompletesRoundBoxElement::create(const BoxRewardElementConfig& config) {
    return createElement<CompletesRoundBoxElement>(config);
}

void CompletesRoundBoxElement::playOpenAnimation(std::function<void()> onFinished, bool openedWithoutPick) {
    playAnimationSafe(openedWithoutPick ? kRevealAnimation : kOpenAnimation, std::move(onFinished), false);
}
