#include "shell/startup/InitializeSounds.h"

#include "commonui/SoundsHandler.h"

void InitializeSounds::process() {
    SoundsHandler::initialize();
}
