#include "spin/algorithms/PreciseAlgorithm.h"

PreciseAlgorithm::PreciseAlgorithm() = default;

PreciseAlgorithm::~PreciseAlgorithm() = default;
