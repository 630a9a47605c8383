#pragma once

#include <cstdint>

#include "spin/rigging/RigType.h"

// What the game asks of one spin: the rigging wanted, the multiplier of its rewards (at least 1
// in the game) and the bet in credits.
class SpinInputData {
public:
    SpinInputData(RigType rigType, float rewardMultiplier, int64_t bet)
        : m_rigType(rigType), m_rewardMultiplier(rewardMultiplier), m_bet(bet) {}

    RigType getRigType() const { return m_rigType; }
    float getRewardMultiplier() const { return m_rewardMultiplier; }
    int64_t getBet() const { return m_bet; }

private:
    RigType m_rigType;
    float m_rewardMultiplier;
    int64_t m_bet;
};
