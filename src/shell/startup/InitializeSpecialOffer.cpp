#include "shell/startup/InitializeSpecialOffer.h"

#include "store/SpecialOfferHandler.h"

void InitializeSpecialOffer::process() {
    SpecialOfferHandler::initialize(createEngineDelegate());
}
