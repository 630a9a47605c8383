/*
 * Builds one light from its scene and keeps the animation name from init, so that ButtonMatched
 * can later play it without being told which colour applies.
 */
#include "bonusui/matches/PlayerMatchesButton.h"

PlayerMatchesButton* PlayerMatchesButton::create(const std::string& scene, const std::string& matchedAnimation) {
    return createElement<PlayerMatchesButton>(scene, matchedAnimation);
}

bool PlayerMatchesButton::init(const std::string& scene, const std::string& matchedAnimation) {
    if (!BasicCSBElement::init(scene)) {
        return false;
    }
    m_matchedAnimation = matchedAnimation;
    return true;
}

void PlayerMatchesButton::ButtonMatched() { playAnimationSafe(m_matchedAnimation, nullptr, false); }
