/*
 * Derives a tile's heights from its flags; the first record present wins: stacked, stacked single,
 * mega, else a single height of 1.
 */
#include "level/ExtraflagsContainer.h"

#include "level/MegaExtraFlag.h"
#include "level/StackedExtraFlag.h"
#include "level/StackedSingleExtraFlag.h"

std::vector<int> ExtraflagsContainer::getHeights() const {
    if (stackedExtraFlag) {
        return stackedExtraFlag->heights;
    }
    if (stackedSingleExtraFlag) {
        return stackedSingleExtraFlag->heights;
    }
    if (megaExtraFlag) {
        return {megaExtraFlag->rowCount};
    }
    return {1};
}
