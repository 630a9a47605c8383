#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the phone would report about itself. Each setting left unset reads as the answer the
// native side gets when the Java query cannot be reached: empty text, false, -1, network type 2.
struct DeviceSettings {
    std::optional<std::string> manufacturer;
    std::optional<std::string> model;
    std::optional<std::string> osVersion;
    std::optional<std::string> uniqueIdentifier;
    std::optional<bool> connectedToInternet;
    std::optional<int64_t> ramMemoryMb;       // available RAM
    std::optional<int64_t> heapMemoryMb;      // available heap
    std::optional<int64_t> totalRamMemoryMb;  // device RAM
    std::optional<int> networkType;
    std::optional<std::vector<std::string>> installedApps;  // package names; unset: none
};

// Process-wide device answers that tests and the host set. Safe from any thread.
class Device {
public:
    static DeviceSettings settings();
    static void setSettings(DeviceSettings settings);
    static void reset();  // everything unset

    static std::string getDeviceManufacturer();
    static std::string getDeviceModel();
    static std::string getDeviceOSVersion();
    static std::string getDeviceUniqueIdentifier();
    static bool isConnectedToInternet();
    static int64_t getRamMemoryStatus();
    static int64_t getHeapMemoryStatus();
    static int64_t getTotalRamMemoryStatus();
    static int getNetworkType();
    static bool isAppInstalled(const std::string& packageName);
};

}  // namespace platform
