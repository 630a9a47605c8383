#pragma once

#include <map>
#include <string>

#include "engine/services/KeyValueStore.h"
#include "platform/Device.h"
#include "rewards/JackpotHandler.h"
#include "rewards/JackpotSystemHandler.h"
#include "rewards/JackpotUtils.h"

// The jackpot files of the tests live with the rewards tests; every test binary reads them.
inline std::string jackpotFixture(const std::string& name) {
    return std::string(SLOT_RESOURCES_DIR) + "../tests/rewards/fixtures/jackpots/" + name;
}

// Whether the device reports a network, as the jackpots' connection poll reads it.
inline void setDeviceOnline(bool online) {
    platform::DeviceSettings settings = platform::Device::settings();
    settings.connectedToInternet = online;
    platform::Device::setSettings(settings);
}

// The jackpot system of a test: the device online, the games of `files` (game id to fixture
// name) started, each cycle begun `secondsAgo` before now and the last check stored as now, so
// the start-up's catch-up leaves the cycles where they are. The device and the system go back to
// their start state when it ends.
class ScopedJackpots {
public:
    explicit ScopedJackpots(const std::map<int, std::string>& files, int secondsAgo = 0)
        : m_device(platform::Device::settings()) {
        setDeviceOnline(true);
        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        const double now = JackpotUtils::getCurrentTimeInSeconds();
        store->setString(JackpotSystemHandler::kLastCheckTimeKey, std::to_string(now));
        std::map<int, std::string> paths;
        for (const auto& [gameId, name] : files) {
            store->setString(JackpotHandler::kStartTimeKeyPrefix + std::to_string(gameId),
                             std::to_string(now - secondsAgo));
            paths[gameId] = jackpotFixture(name);
        }
        JackpotSystemHandler::initialize(paths);
    }
    ~ScopedJackpots() {
        JackpotSystemHandler::destroyInstance();
        platform::Device::setSettings(m_device);
    }
    ScopedJackpots(const ScopedJackpots&) = delete;
    ScopedJackpots& operator=(const ScopedJackpots&) = delete;

private:
    platform::DeviceSettings m_device;
};
