#pragma once

#include "spin/algorithms/IRiggingAlgorithm.h"

// Tests whether the tile stands at one exact grid position.
class PreciseAlgorithm : public IRiggingAlgorithm {
public:
    PreciseAlgorithm();
    ~PreciseAlgorithm() override;
};
