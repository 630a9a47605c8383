#pragma once

#include "core/Singleton.h"

// The installed-app detection module's start-up: one module for the run, and the Java part's
// detection class asked to initialise ("initialize" of
// "com/modules/installationdetection/ModuleInstallationDetection"). Nothing else is detected
// or created.
class InstallationDetectionHandler : public Singleton<InstallationDetectionHandler> {
public:
    static void initialize();
    static InstallationDetectionHandler* getInstance();  // null until initialize()

    InstallationDetectionHandler(const InstallationDetectionHandler&) = delete;
    InstallationDetectionHandler& operator=(const InstallationDetectionHandler&) = delete;

private:
    friend class Singleton<InstallationDetectionHandler>;
    InstallationDetectionHandler() = default;
};
