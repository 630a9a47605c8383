#include "shell/startup/InitializeJackpotSystem.h"

#include "lobby/LevelConfigHandler.h"
#include "rewards/JackpotSystemHandler.h"

void InitializeJackpotSystem::process() {
    JackpotSystemHandler::initialize(LevelConfigHandler::getLevelsJackpotJsonMap());
}
