#include "shell/startup/InitializeVersionUpdate.h"

#include "commonui/VersionUpdateModule.h"

void InitializeVersionUpdate::process() {
    VersionUpdateModule::initialize(true);
}
