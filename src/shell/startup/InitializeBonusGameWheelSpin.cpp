#include "shell/startup/InitializeBonusGameWheelSpin.h"

#include "rewards/BonusGameWheelSpinHandler.h"

void InitializeBonusGameWheelSpin::process() {
    BonusGameWheelSpinHandler::initializeBonusGame(createEngineDelegate());
}
