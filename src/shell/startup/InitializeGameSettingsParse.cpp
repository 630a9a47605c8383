#include "shell/startup/InitializeGameSettingsParse.h"

#include "level/settings/GameSettingsParseHandler.h"

void InitializeGameSettingsParse::process() {
    GameSettingsParseHandler::initialize();
}
