#include "shell/startup/InitializeAds.h"

#include "ads/AdsHandler.h"

void InitializeAds::process() {
    AdsHandler::getInstance()->initializeAds(createEngineDelegate());
}
