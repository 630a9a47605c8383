#pragma once

#include <string>

#include "bonusengine/ui/BasicCSBElement.h"

// One light of a symbol's match counter; it lights in the symbol's colour (an animation of its
// scene) when its match is found.
class PlayerMatchesButton final : public BasicCSBElement {
public:
    // Null when the scene cannot be built.
    static PlayerMatchesButton* create(const std::string& scene, const std::string& matchedAnimation);

    using BasicCSBElement::init;
    bool init(const std::string& scene, const std::string& matchedAnimation);

    void ButtonMatched();

private:
    friend class BasicCSBElement;
    PlayerMatchesButton() = default;

    std::string m_matchedAnimation;
};
