#pragma once

#include "spin/algorithms/IRiggingAlgorithm.h"

// A match algorithm that looks along one win line at a time. The win-line match operation
// arrives with the win evaluation code.
class IWinlineAlgorithm : public IRiggingAlgorithm {
public:
    ~IWinlineAlgorithm() override;
};
