#include "shell/startup/InitializeInstallationDetection.h"

#include "ads/InstallationDetectionHandler.h"

void InitializeInstallationDetection::process() {
    InstallationDetectionHandler::initialize();
}
