#include "shell/startup/InitializeBonusGame.h"

#include "bonusengine/game/BonusGameHandler.h"

void InitializeBonusGame::process() {
    BonusGameHandler::getInstance()->initialize();
}
