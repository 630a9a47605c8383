#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/JavaReceiver.h"

namespace platform {

// "ndk-receiver-installationdetection-module": which apps are on the device, from the installed
// apps of the device settings (Device::isAppInstalled). Each query is answered at once:
//  - "isGameInstalled" {"packageName"} with "isGameInstalledStatus" {"isInstalled", "packageName"};
//  - "checkNumerOfGameInstalled" {"packageNames"} with "numberOfGameInstalledStatus"
//    {"numberOfGamesInstalled"};
//  - "checkListOfGameInstalled" {"packageNames"} with "checkListOfGameInstalledStatus" {package: installed};
//  - "checkAllGamesInstalled" {"packageNames"} with "checkAllGamesInstalledStatus"
//    {package: {"kIsInstalled", "kIsCurrentGame"}}, the latter true for this app's own package.
// "launchApp" {"packageName"} starts nothing on the desktop; it is recorded.
class InstallationDetectionReceiver : public JavaReceiver {
public:
    static constexpr const char* kName = "ndk-receiver-installationdetection-module";
    static constexpr const char* kModuleClass = "com/modules/installationdetection/ModuleInstallationDetection";
    // The package this app is installed under.
    static constexpr const char* kAppPackage = "com.vividoza.slots";

    std::string name() const override { return kName; }
    bool onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) override;

    // The packages of every "launchApp", in order.
    std::vector<std::string> launchedApps() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_launchedApps;
};

}  // namespace platform
