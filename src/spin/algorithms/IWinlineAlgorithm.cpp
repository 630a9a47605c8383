/*
 * Defines the win-line interface's destructor outside its class.
 */
#include "spin/algorithms/IWinlineAlgorithm.h"

IWinlineAlgorithm::~IWinlineAlgorithm() = default;
