#include "ads/InstallationDetection/MoreGamesHandler.h"

#include <utility>

#include "ads/AdsHandler.h"
#include "engine/base/Assert.h"
#include "engine/services/FileUtils.h"
#include "platform/Device.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"

void MoreGamesHandler::setMoreGamesData(engine::ValueVector data) { m_data = std::move(data); }

void MoreGamesHandler::setPendingData(engine::ValueVector data) {
    m_pendingData = std::move(data);
    m_refreshPending = true;
}

void MoreGamesHandler::checkAndRefreshData() {
    if (!m_refreshPending) {
        return;
    }
    m_data = std::move(m_pendingData);
    m_pendingData.clear();
    m_refreshPending = false;
}

const engine::ValueMap* MoreGamesHandler::entry(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_data.size() ||
        m_data[static_cast<size_t>(index)].getType() != engine::Value::Type::Map) {
        return nullptr;
    }
    return &m_data[static_cast<size_t>(index)].asValueMap();
}

std::string MoreGamesHandler::text(int index, const char* key) const {
    const engine::ValueMap* game = entry(index);
    if (game == nullptr) {
        return "";
    }
    auto found = game->find(key);
    return found == game->end() ? "" : found->second.asString();
}

bool MoreGamesHandler::isGameInstalled(int index) const {
    if (m_data.empty()) {
        return false;
    }
    GAME_ASSERT(index >= 0 && static_cast<size_t>(index) < m_data.size(), "Index is out of Range");
    const std::string package = text(index, kPackageKey);
    return !package.empty() && platform::Device::isAppInstalled(package);
}

void MoreGamesHandler::performPlayAction(int index) const {
    const std::string package = text(index, kPackageKey);
    AnalyticsHandler::Params params{{"package", engine::Value(package)}};
    AnalyticsHandler::postGeneralEvent("moreGamesPlay", params);
    engine::ValueMap message{{"package", engine::Value(package)}};
    sendMessageWithParams("launchMoreGame", engine::Value(std::move(message)), AdsHandler::kJavaReceiver);
}

void MoreGamesHandler::performInstallAction(int index) const {
    const std::string package = text(index, kPackageKey);
    AnalyticsHandler::Params params{{"package", engine::Value(package)}};
    AnalyticsHandler::postGeneralEvent("moreGamesInstall", params);
    engine::ValueMap message{{"package", engine::Value(package)}, {"url", engine::Value(text(index, kStoreUrlKey))}};
    sendMessageWithParams("openMoreGameStorePage", engine::Value(std::move(message)), AdsHandler::kJavaReceiver);
}

std::string MoreGamesHandler::downloadedFile(int index, const char* key) const {
    const std::string file = text(index, key);
    return file.empty() ? "" : engine::FileUtils::getInstance()->getWritablePath() + file;
}

std::string MoreGamesHandler::getImagePathForIndex(int index) const { return downloadedFile(index, kIconFileKey); }

std::string MoreGamesHandler::getBannerImagePathForIndex(int index) const {
    return downloadedFile(index, kBannerFileKey);
}

float MoreGamesHandler::getBannerTimeoutForIndex(int index) const {
    const engine::ValueMap* game = entry(index);
    if (game == nullptr) {
        return kDefaultBannerSeconds;
    }
    auto found = game->find(kBannerTimeKey);
    return found == game->end() ? kDefaultBannerSeconds : found->second.asFloat();
}

std::string MoreGamesHandler::getDefaultBannerImagePath() const { return kDefaultBannerFile; }
