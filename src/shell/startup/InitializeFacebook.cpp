#include "shell/startup/InitializeFacebook.h"

#include "social/FacebookHandler.h"

void InitializeFacebook::process() {
    FacebookHandler::initialize(createEngineDelegate());
}
