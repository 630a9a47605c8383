#include "shell/startup/InitializeGameSettingsParse.h"

#include "level/GameSettingsParseHandler.h"

void InitializeGameSettingsParse::process() {
    GameSettingsParseHandler::initialize();
}
