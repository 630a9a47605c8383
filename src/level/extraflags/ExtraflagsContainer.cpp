/*
 * Takes a tile's heights from the first height-bearing record present; later records are ignored,
 * not merged.
 */
#include "level/extraflags/ExtraflagsContainer.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "level/extraflags/MegaExtraFlag.h"
#include "level/extraflags/StackedExtraFlag.h"
#include "level/extraflags/StackedSingleExtraFlag.h"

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

int ExtraflagsContainer::getMaxHeight() const {
    const std::vector<int> heights = getHeights();
    const auto maxElementIt = std::max_element(heights.cbegin(), heights.cend());
    // A stacked record with an empty list does not fall back to one row, so the search can return
    // the end iterator, which must not be dereferenced.
    GAME_ASSERT(maxElementIt != heights.cend(), "maxElementIt != heights.cend()");
    return *maxElementIt;
}
