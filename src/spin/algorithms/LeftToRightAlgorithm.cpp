#include "spin/algorithms/LeftToRightAlgorithm.h"

LeftToRightAlgorithm::LeftToRightAlgorithm() = default;

LeftToRightAlgorithm::~LeftToRightAlgorithm() = default;
