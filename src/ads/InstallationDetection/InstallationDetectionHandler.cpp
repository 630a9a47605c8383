#include "ads/InstallationDetection/InstallationDetectionHandler.h"

#include "commonui/CommonModuleUtils.h"

void InstallationDetectionHandler::initialize() {
    createInstance();
    CommonModuleUtils::setupEasyNDK("com/modules/installationdetection/ModuleInstallationDetection", "initialize",
                                    false);
}

InstallationDetectionHandler* InstallationDetectionHandler::getInstance() { return existingInstance(); }

