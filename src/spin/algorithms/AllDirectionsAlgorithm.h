#pragma once

#include "spin/algorithms/IWinlineAlgorithm.h"

// Named by level files, but has no matching of its own: a rule that uses it must not be evaluated.
class AllDirectionsAlgorithm : public IWinlineAlgorithm {
public:
    AllDirectionsAlgorithm();
    ~AllDirectionsAlgorithm() override;
};
