#include "shell/startup/InitializeTapATile.h"

#include "hud/taptile/TapATileHandler.h"

void InitializeTapATile::process() {
    TapATileHandler::initilize();
}
