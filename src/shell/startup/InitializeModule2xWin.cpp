#include "shell/startup/InitializeModule2xWin.h"

#include "minigames/doublewin/Module2xWinHandler.h"

void InitializeModule2xWin::process() {
    Module2xWinHandler::initialize();
}
