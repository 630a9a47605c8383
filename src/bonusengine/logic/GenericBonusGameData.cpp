#include "bonusengine/logic/GenericBonusGameData.h"

int32_t GenericBonusGameData::getBoxesCount() const {
    // The parser caps a round's instances, so the 64-bit sum always fits the count's type.
    int64_t count = 0;
    for (const BonusGameBox& box : boxes) {
        count += box.instances;
    }
    return static_cast<int32_t>(count);
}
