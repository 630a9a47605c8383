#include "shell/startup/InitializeBRGame.h"

#include "minigames/blackred/BRGameHandler.h"

void InitializeBRGame::process() {
    BRGameHandler::initialize();
}
