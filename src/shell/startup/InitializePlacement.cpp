#include "shell/startup/InitializePlacement.h"

#include "ads/PlacementHandler.h"

void InitializePlacement::process() {
    PlacementHandler::initializePlacement(createEngineDelegate());
}
