#include "ads/InstallationDetectionHandler.h"

#include "commonui/CommonModuleUtils.h"

InstallationDetectionHandler* InstallationDetectionHandler::s_instance = nullptr;

void InstallationDetectionHandler::initialize() {
    if (s_instance == nullptr) {
        s_instance = new InstallationDetectionHandler();
    }
    CommonModuleUtils::setupEasyNDK("com/modules/installationdetection/ModuleInstallationDetection", "initialize",
                                    false);
}

InstallationDetectionHandler* InstallationDetectionHandler::getInstance() { return s_instance; }

void InstallationDetectionHandler::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
