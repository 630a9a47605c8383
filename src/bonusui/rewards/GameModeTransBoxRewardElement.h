#pragma once

#include <string>

#include "bonusui/rewards/IBoxRewardElement.h"

// The game mode a transition game switches to, by its name under a fixed, unlocalized title; its
// panels follow the amount when the reward node asks for it.
class GameModeTransBoxRewardElement : public IBoxRewardElement {
public:
    static GameModeTransBoxRewardElement* create(const BoxRewardElementConfig& config, const std::string& gameMode);

    using IBoxRewardElement::init;
    virtual bool init(const BoxRewardElementConfig& config, const std::string& gameMode);

protected:
    friend class BasicCSBElement;
    GameModeTransBoxRewardElement() = default;
};
