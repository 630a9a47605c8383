/*
 * Pairs a kind count with whether it occurred; the clamp turns 3 into 5 and 12 into 10, so its
 * result passes the constructor's range check.
 */
#include "spin/outcome/FivePlusOfKind.h"

#include <algorithm>

#include "engine/base/Assert.h"

FivePlusOfKind::FivePlusOfKind(int numberOfKind, bool occurred) : m_numberOfKind(numberOfKind), m_occurred(occurred) {
    GAME_ASSERT(numberOfKind >= 5 && numberOfKind <= 10, "Number of kind must be in 5 to 10 range");
}

int FivePlusOfKind::calculateFivePlusOfKindValue(int value) { return std::clamp(value, 5, 10); }
