#include "shell/startup/InitializeXPlatformShare.h"

#include "ads/XPlatformShareHandler.h"

void InitializeXPlatformShare::process() {
    XPlatformShareHandler::initialize();
}
