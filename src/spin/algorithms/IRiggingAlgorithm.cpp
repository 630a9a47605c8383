/*
 * Defines the virtual destructor through which derived algorithms can be deleted.
 */
#include "spin/algorithms/IRiggingAlgorithm.h"

IRiggingAlgorithm::~IRiggingAlgorithm() = default;
