#include "shell/startup/InitializeDuziZeviGame.h"

#include "minigames/cardflip/DuziZeviGameHandler.h"

void InitializeDuziZeviGame::process() {
    DuziZeviGameHandler::initialize();
}
