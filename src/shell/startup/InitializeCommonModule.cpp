#include "shell/startup/InitializeCommonModule.h"

#include "commonui/CommonModule.h"

void InitializeCommonModule::process() {
    CommonModule::initialize();
}
