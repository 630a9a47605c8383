#include "shell/startup/InitializeConsecutiveXDayBonus.h"

#include "rewards/ConsecutiveXDayBonusHandler.h"

void InitializeConsecutiveXDayBonus::process() {
    ConsecutiveXDayBonusHandler::initialize();
}
