/*
 * Maps the document's nudge number to a direction; values other than 1 and -1 end as BothWays.
 */
#include "level/extraflags/ClassicNudgExtraFlag.h"

ClassicNudgExtraFlag::Direction ClassicNudgExtraFlag::directionFromDocument(int documentDirection) {
    if (documentDirection == 1) {
        return Direction::Up;
    }
    if (documentDirection == -1) {
        return Direction::Down;
    }
    return Direction::BothWays;
}
