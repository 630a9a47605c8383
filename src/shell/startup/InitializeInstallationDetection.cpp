#include "shell/startup/InitializeInstallationDetection.h"

#include "ads/InstallationDetection/InstallationDetectionHandler.h"

void InitializeInstallationDetection::process() {
    InstallationDetectionHandler::initialize();
}
