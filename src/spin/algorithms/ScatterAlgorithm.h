#pragma once

#include "spin/algorithms/IRiggingAlgorithm.h"

// Counts matching tiles over the whole grid, ignoring win lines; wilds never substitute.
class ScatterAlgorithm : public IRiggingAlgorithm {
public:
    ScatterAlgorithm();
    ~ScatterAlgorithm() override;
};
