#include "spin/algorithms/RightToLeftAlgorithm.h"

RightToLeftAlgorithm::RightToLeftAlgorithm() = default;

RightToLeftAlgorithm::~RightToLeftAlgorithm() = default;
