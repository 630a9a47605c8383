#pragma once

#include "spin/algorithms/IWinlineAlgorithm.h"

// Matches from reel 0 rightwards and stops at the first tile that neither matches nor substitutes.
class LeftToRightAlgorithm : public IWinlineAlgorithm {
public:
    LeftToRightAlgorithm();
    ~LeftToRightAlgorithm() override;
};
