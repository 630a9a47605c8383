/*
 * Forwards each jackpot query and the restart to static functions of JackpotSystemHandler, passing
 * the level id through unchanged and holding no state itself.
 */
#include "bonusengine/strategies/JackpotSystemJackpotSource.h"

#include "rewards/JackpotSystemHandler.h"

bool JackpotSystemJackpotSource::isJackpotConfigured(int32_t levelId) const {
    return JackpotSystemHandler::isJackpotConfigured(levelId);
}

int64_t JackpotSystemJackpotSource::getCurrentJackpotValue(int32_t levelId) {
    return JackpotSystemHandler::getCurrentJackpotValue(levelId);
}

void JackpotSystemJackpotSource::restartJackpot(int32_t levelId) {
    JackpotSystemHandler::restartJackpot(levelId);
}
