#include "shell/startup/InitializeRate.h"

#include "ads/RateModule.h"

void InitializeRate::process() {
    RateModule::initialize();
}
