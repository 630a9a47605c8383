#pragma once

#include "spin/algorithms/IWinlineAlgorithm.h"

// Matches from the last reel leftwards and stops at the first tile that neither matches nor substitutes.
class RightToLeftAlgorithm : public IWinlineAlgorithm {
public:
    RightToLeftAlgorithm();
    ~RightToLeftAlgorithm() override;
};
