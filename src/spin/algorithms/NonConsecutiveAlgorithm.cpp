#include "spin/algorithms/NonConsecutiveAlgorithm.h"

NonConsecutiveAlgorithm::NonConsecutiveAlgorithm() = default;

NonConsecutiveAlgorithm::~NonConsecutiveAlgorithm() = default;
