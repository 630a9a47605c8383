#pragma once

#include <set>
#include <string>
#include <utility>

#include "ads/InstallationDetection/InstallationDetectionHandler.h"
#include "ads/InstallationDetection/InstallationDetectionManager.h"
#include "ads/InstallationDetection/MoreGamesHandler.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Value.h"
#include "services/bridge/NDKHelper.h"
#include "support/ChosenResolution.h"

// The cross-promotion started on a configuration of the test's own, as a later start after a
// download finds it cached, with the Java part answering which games are installed. Header only.
namespace promotedgames {

// One listed game: package, icon and banner file names (empty: the member is left out), sort order.
inline engine::Value game(const std::string& package, int sortOrder, const std::string& icon = "icon.png",
                          const std::string& banner = "banner.png", engine::ValueMap extra = {}) {
    using M = InstallationDetectionManager;
    engine::ValueMap record{{M::kGameNameKey, engine::Value("Game " + package)},
                            {M::kGameUrlSchemeKey, engine::Value(package)},
                            {M::kGameStoreUrlKey, engine::Value("market://details?id=" + package)},
                            {M::kGameSortOrderKey, engine::Value(sortOrder)},
                            {M::kMoreGameKey, engine::Value(true)}};
    if (!icon.empty()) {
        record[M::kGameIconFileKey] = engine::Value(icon);
    }
    if (!banner.empty()) {
        record[M::kGameBannerFileKey] = engine::Value(banner);
    }
    for (auto& [key, value] : extra) {
        record[key] = std::move(value);
    }
    return engine::Value(std::move(record));
}

// Writes "ModuleInstallationDetection/Config-android.plist" under the writable path.
inline void cacheConfiguration(const engine::ValueVector& games, bool showMoreGames = true) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = InstallationDetectionHandler::getOutputResourcePath();
    files->createDirectory(folder);
    files->writeValueMap({{"list", engine::Value(games)}, {"showMoreGames", engine::Value(showMoreGames)}},
                         folder + "Config-android.plist");
}

// The Java part's answer to the all-games query: each package with its installed flag.
inline void answerInstalled(const engine::ValueVector& games, const std::set<std::string>& installed) {
    engine::ValueMap status;
    for (const engine::Value& record : games) {
        const std::string package =
            record.asValueMap().at(InstallationDetectionManager::kGameUrlSchemeKey).asString();
        status[package] = engine::Value(engine::ValueMap{
            {InstallationDetectionHandler::kIsInstalledKey, engine::Value(installed.count(package) != 0)}});
    }
    NDKHelper::dispatchMessage("checkAllGamesInstalledStatus", engine::Value(std::move(status)));
}

// A fresh start of the cross-promotion on these games. The resolution must have been chosen.
inline void promote(const engine::ValueVector& games, const std::set<std::string>& installed = {}) {
    MoreGamesHandler::destroyInstance();
    InstallationDetectionHandler::destroyInstance();
    cacheConfiguration(games);
    InstallationDetectionHandler::initialize();
    answerInstalled(games, installed);
}

// A picture at the place the downloaded resources are kept.
inline void placeDownloadedFile(const std::string& name, const engine::Bytes& bytes) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->createDirectory(InstallationDetectionHandler::getOutputResourcePath());
    files->writeBytes(InstallationDetectionHandler::getOutputResourcePath() + name, bytes);
}

}  // namespace promotedgames
