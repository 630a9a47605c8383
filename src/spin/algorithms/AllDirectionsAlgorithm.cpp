#include "spin/algorithms/AllDirectionsAlgorithm.h"

AllDirectionsAlgorithm::AllDirectionsAlgorithm() = default;

AllDirectionsAlgorithm::~AllDirectionsAlgorithm() = default;
