/*
 * Keeps one process-wide settings record behind a single mutex and answers device queries from it.
 * The plain getters pass a member pointer and a fallback to read, while isAppInstalled searches
 * the app list itself under the same lock. Values are returned as copies, so a caller keeps no
 * reference into the shared record.
 */
#include "platform/Device.h"

#include <algorithm>
#include <mutex>

namespace platform {

namespace {
std::mutex g_mutex;
DeviceSettings g_settings;

// D is deduced apart from T so that a fallback can be a bare literal: for ramMemoryMb, T is
// int64_t and D is int, and T(unset) turns -1 into an int64_t.
template <class T, class D>
T read(std::optional<T> DeviceSettings::*field, D unset) {
    std::lock_guard<std::mutex> lock(g_mutex);
    const std::optional<T>& value = g_settings.*field;
    return value.has_value() ? *value : T(unset);
}
}  // namespace

DeviceSettings Device::settings() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_settings;
}

void Device::setSettings(DeviceSettings settings) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_settings = std::move(settings);
}

// setSettings takes the non-recursive g_mutex, so reset must not hold it already.
void Device::reset() { setSettings(DeviceSettings()); }

std::string Device::getDeviceManufacturer() { return read(&DeviceSettings::manufacturer, ""); }
std::string Device::getDeviceModel() { return read(&DeviceSettings::model, ""); }
std::string Device::getDeviceOSVersion() { return read(&DeviceSettings::osVersion, ""); }
std::string Device::getDeviceUniqueIdentifier() { return read(&DeviceSettings::uniqueIdentifier, ""); }
bool Device::isConnectedToInternet() { return read(&DeviceSettings::connectedToInternet, false); }
int64_t Device::getRamMemoryStatus() { return read(&DeviceSettings::ramMemoryMb, -1); }
int64_t Device::getHeapMemoryStatus() { return read(&DeviceSettings::heapMemoryMb, -1); }
int64_t Device::getTotalRamMemoryStatus() { return read(&DeviceSettings::totalRamMemoryMb, -1); }
int Device::getNetworkType() { return read(&DeviceSettings::networkType, 2); }

bool Device::isAppInstalled(const std::string& packageName) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_settings.installedApps.has_value()) {
        return false;
    }
    // This refers into g_settings, so the search has to finish before the lock is released.
    const std::vector<std::string>& apps = *g_settings.installedApps;
    return std::find(apps.begin(), apps.end(), packageName) != apps.end();
}

}  // namespace platform
