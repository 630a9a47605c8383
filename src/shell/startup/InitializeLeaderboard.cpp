#include "shell/startup/InitializeLeaderboard.h"

#include "commonui/CommonModuleUtils.h"
#include "social/LeaderboardHandler.h"

void InitializeLeaderboard::process() {
    LeaderboardHandler::initialize(CommonModuleUtils::getDeviceUniqueIdentifier());
}
