#include "shell/startup/InitializeLevelConfiguration.h"

#include "lobby/LevelConfigHandler.h"

void InitializeLevelConfiguration::process() {
    LevelConfigHandler::initializeLevelConfig(m_resolution, kLocalGfxPathFormat, kLocalButtonImageName);
}
