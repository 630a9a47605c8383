#include "spin/algorithms/ScatterAlgorithm.h"

ScatterAlgorithm::ScatterAlgorithm() = default;

ScatterAlgorithm::~ScatterAlgorithm() = default;
