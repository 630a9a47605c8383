#pragma once

#include "spin/algorithms/IWinlineAlgorithm.h"

// Matches on every reel of the line, skipping tiles that neither match nor substitute.
class NonConsecutiveAlgorithm : public IWinlineAlgorithm {
public:
    NonConsecutiveAlgorithm();
    ~NonConsecutiveAlgorithm() override;
};
