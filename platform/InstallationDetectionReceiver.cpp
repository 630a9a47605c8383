/*
 * Answers queries about installed packages by asking Device, and records launch requests.
 * onMessage first reads the parameters into a map, which is empty when they are not a map; the
 * branch for the method then builds its reply and sends it through javaPart before returning. The
 * queries touch no member, so the mutex guards just the list of launches.
 */
#include "platform/InstallationDetectionReceiver.h"

#include "platform/DesktopJavaPart.h"
#include "platform/Device.h"

namespace platform {

namespace {

constexpr const char* kPackageNameKey = "packageName";
constexpr const char* kPackageNamesKey = "packageNames";

std::string packageOf(const engine::ValueMap& params) {
    const auto found = params.find(kPackageNameKey);
    // A missing key gives an empty name, which isGameInstalled looks up and launchApp records as
    // it is.
    return found != params.end() ? found->second.asString() : std::string();
}

std::vector<std::string> packagesOf(const engine::ValueMap& params) {
    std::vector<std::string> packages;
    const auto found = params.find(kPackageNamesKey);
    // Without the key the list stays empty, and the list queries still reply, with a count of 0 or
    // an empty map.
    if (found != params.end()) {
        for (const engine::Value& name : found->second.asValueVector()) {
            packages.push_back(name.asString());
        }
    }
    return packages;
}

}  // namespace

std::vector<std::string> InstallationDetectionReceiver::launchedApps() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_launchedApps;
}

bool InstallationDetectionReceiver::onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) {
    const engine::ValueMap params = message.params.isMap() ? message.params.asValueMap() : engine::ValueMap();
    if (message.method == "isGameInstalled") {
        const std::string package = packageOf(params);
        javaPart.callNative("isGameInstalledStatus",
                            engine::Value(engine::ValueMap{{"isInstalled", engine::Value(Device::isAppInstalled(package))},
                                                           {kPackageNameKey, engine::Value(package)}}));
        return true;
    }
    if (message.method == "checkNumerOfGameInstalled") {
        // Repeated names count each time: "a", "a", "b" with only "a" installed gives 2.
        int count = 0;
        for (const std::string& package : packagesOf(params)) {
            count += Device::isAppInstalled(package) ? 1 : 0;
        }
        javaPart.callNative("numberOfGameInstalledStatus",
                            engine::Value(engine::ValueMap{{"numberOfGamesInstalled", engine::Value(count)}}));
        return true;
    }
    if (message.method == "checkListOfGameInstalled") {
        engine::ValueMap installed;
        for (const std::string& package : packagesOf(params)) {
            // Assigning by key folds repeated names into one entry. Device locks anew for each
            // lookup, so settings replaced during the loop can show in the later entries.
            installed[package] = engine::Value(Device::isAppInstalled(package));
        }
        javaPart.callNative("checkListOfGameInstalledStatus", engine::Value(std::move(installed)));
        return true;
    }
    if (message.method == "checkAllGamesInstalled") {
        engine::ValueMap status;
        for (const std::string& package : packagesOf(params)) {
            // The app counts itself as installed without a lookup, even when the device settings
            // do not list kAppPackage.
            status[package] = engine::Value(
                engine::ValueMap{{"kIsInstalled", engine::Value(package == kAppPackage || Device::isAppInstalled(package))},
                                 {"kIsCurrentGame", engine::Value(package == kAppPackage)}});
        }
        javaPart.callNative("checkAllGamesInstalledStatus", engine::Value(std::move(status)));
        return true;
    }
    if (message.method == "launchApp") {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_launchedApps.push_back(packageOf(params));
        return true;
    }
    return false;
}

}  // namespace platform
