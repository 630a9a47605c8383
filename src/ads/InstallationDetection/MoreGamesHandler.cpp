#include "ads/InstallationDetection/MoreGamesHandler.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "ads/ExternalUrl.h"
#include "ads/InstallationDetection/InstallationDetectionHandler.h"
#include "ads/InstallationDetection/InstallationDetectionManager.h"
#include "commonui/ResolutionSelector.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/services/FileUtils.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"

namespace {

constexpr const char* kLogTag = "MoreGamesHandler";
using Manager = InstallationDetectionManager;

const engine::Value* member(const engine::ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}

std::string textOf(const engine::ValueMap& game, const char* key) {
    const engine::Value* value = member(game, key);
    return value != nullptr ? value->asString() : std::string();
}

bool flagOf(const std::map<std::string, bool>& flags, const char* key) {
    const auto found = flags.find(key);
    return found != flags.end() && found->second;
}

// What the Java part can launch: letters, digits, "_" and "." only, so that a configuration
// cannot make it start anything but an app by its package name.
bool looksLikePackageName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    });
}

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

// --- Life cycle -----------------------------------------------------------------------------------

MoreGamesHandler* MoreGamesHandler::getInstance() {
    if (!hasInstance()) {
        createInstance()->init();
    }
    return existingInstance();
}

void MoreGamesHandler::destroyInstance() {
    if (MoreGamesHandler* handler = existingInstance()) {
        handler->removeListeners();
    }
    Singleton<MoreGamesHandler>::destroyInstance();
}

MoreGamesHandler::~MoreGamesHandler() { removeListeners(); }

bool MoreGamesHandler::init() {
    m_configurationListener = engine::CustomEventListener::create(Manager::kConfigurationUpdatedEvent,
                                                                  [this](engine::CustomEvent*) { onConfigurationUpdated(); });
    dispatcher()->addEventListenerWithFixedPriority(m_configurationListener, 1);
    m_foregroundListener =
        engine::CustomEventListener::create(kForegroundEvent, [this](engine::CustomEvent*) { checkAndRefreshData(); });
    dispatcher()->addEventListenerWithFixedPriority(m_foregroundListener, 1);
    setupMoreGamesData();
    return true;
}

void MoreGamesHandler::removeListeners() {
    if (!engine::Director::hasInstance()) {
        return;
    }
    for (engine::EventListener** listener : {&m_configurationListener, &m_foregroundListener}) {
        if (*listener != nullptr) {
            dispatcher()->removeEventListener(*listener);
            *listener = nullptr;
        }
    }
}

// --- Building the list ----------------------------------------------------------------------------

void MoreGamesHandler::setupMoreGamesData() {
    if (!InstallationDetectionHandler::shouldShowMoreGames()) {
        m_isDataReady = true;
        return;
    }
    m_gamesData = InstallationDetectionHandler::getGamesData();
    // The answer may come after this handler is gone: it goes to the handler of that time.
    InstallationDetectionHandler::getAllGamesInstallStatus(
        [](const std::map<std::string, std::map<std::string, bool>>& statusByPackage) {
            if (hasInstance()) {
                existingInstance()->gamesInstallStatusCallback(statusByPackage);
            }
        });
}

void MoreGamesHandler::gamesInstallStatusCallback(
    const std::map<std::string, std::map<std::string, bool>>& statusByPackage) {
    static const std::map<std::string, bool> kNoFlags;
    engine::ValueVector installed;
    engine::ValueVector notInstalled;
    for (const engine::Value& record : m_gamesData) {
        const engine::ValueMap& game = record.asValueMap();
        const engine::Value* listed = member(game, Manager::kMoreGameKey);
        if (listed == nullptr || !listed->asBool()) {
            continue;
        }
        const auto found = statusByPackage.find(textOf(game, Manager::kGameUrlSchemeKey));
        const std::map<std::string, bool>& flags = found != statusByPackage.end() ? found->second : kNoFlags;
        if (flagOf(flags, InstallationDetectionHandler::kIsCurrentGameKey)) {
            continue;  // the running game never promotes itself
        }
        const bool isInstalled = flagOf(flags, InstallationDetectionHandler::kIsInstalledKey);
        engine::ValueMap copy = game;
        copy[kIsGameInstalledKey] = engine::Value(isInstalled);
        (isInstalled ? installed : notInstalled).push_back(engine::Value(std::move(copy)));
    }
    const auto byOrderDescending = [](const engine::Value& a, const engine::Value& b) {
        const engine::Value* left = member(a.asValueMap(), Manager::kGameSortOrderKey);
        const engine::Value* right = member(b.asValueMap(), Manager::kGameSortOrderKey);
        return (left != nullptr ? left->asInt() : 0) > (right != nullptr ? right->asInt() : 0);
    };
    std::stable_sort(installed.begin(), installed.end(), byOrderDescending);
    std::stable_sort(notInstalled.begin(), notInstalled.end(), byOrderDescending);
    notInstalled.insert(notInstalled.end(), installed.begin(), installed.end());
    m_gamesData = std::move(notInstalled);
    m_isDataReady = true;
}

void MoreGamesHandler::onConfigurationUpdated() { m_isConfigurationUpdated = true; }

void MoreGamesHandler::checkAndRefreshData() {
    if (!m_isConfigurationUpdated) {
        return;
    }
    m_isDataReady = false;
    setupMoreGamesData();
    m_isConfigurationUpdated = false;
}

// --- What the lobby reads -------------------------------------------------------------------------

bool MoreGamesHandler::isMoreGamesFeatureEnabled() const { return InstallationDetectionHandler::shouldShowMoreGames(); }

engine::ValueVector MoreGamesHandler::getMoreGamesData() const {
    return m_isDataReady ? m_gamesData : engine::ValueVector();
}

const engine::ValueMap* MoreGamesHandler::gameAt(int index, const char* caller) const {
    if (!m_isDataReady) {
        return nullptr;
    }
    if (index < 0 || static_cast<size_t>(index) >= m_gamesData.size()) {
        if (caller != nullptr) {
            engine::log(engine::LogLevel::Warn, kLogTag, "%s: game %d is not in the list of %zu", caller, index,
                        m_gamesData.size());
        }
        return nullptr;
    }
    return &m_gamesData[static_cast<size_t>(index)].asValueMap();
}

bool MoreGamesHandler::isGameInstalled(int index) const {
    const engine::ValueMap* game = gameAt(index, "isGameInstalled");
    const engine::Value* installed = game != nullptr ? member(*game, kIsGameInstalledKey) : nullptr;
    return installed != nullptr && installed->asBool();
}

bool MoreGamesHandler::isGameInstalled(const std::string& urlScheme) const {
    if (!m_isDataReady) {
        return false;
    }
    for (const engine::Value& record : m_gamesData) {
        const engine::ValueMap& game = record.asValueMap();
        if (textOf(game, Manager::kGameUrlSchemeKey) == urlScheme) {
            const engine::Value* installed = member(game, kIsGameInstalledKey);
            return installed != nullptr && installed->asBool();
        }
    }
    return false;
}

std::string MoreGamesHandler::downloadedFile(int index, const char* key) const {
    const engine::ValueMap* game = gameAt(index, nullptr);
    const std::string name = game != nullptr ? textOf(*game, key) : std::string();
    if (name.empty()) {
        return "";
    }
    const std::optional<std::string> path =
        engine::FileUtils::joinUnder(InstallationDetectionHandler::getOutputResourcePath(), name);
    if (!path) {
        engine::log(engine::LogLevel::Warn, kLogTag, "game %d: the file of \"%s\" would leave the downloaded resources",
                    index, key);
        return "";
    }
    return *path;
}

std::string MoreGamesHandler::getImagePathForIndex(int index) const {
    return downloadedFile(index, Manager::kGameIconFileKey);
}

std::string MoreGamesHandler::getBannerImagePathForIndex(int index) const {
    return downloadedFile(index, Manager::kGameBannerFileKey);
}

std::string MoreGamesHandler::getDefaultBannerImagePath() const {
    return "gfx/" + ResolutionSelector::getResultionString() + "/" + kDefaultBannerFile;
}

float MoreGamesHandler::getBannerTimeoutForIndex(int index) const {
    const engine::ValueMap* game = gameAt(index, nullptr);
    const engine::Value* timeout = game != nullptr ? member(*game, Manager::kGameBannerTimeoutKey) : nullptr;
    return timeout != nullptr ? timeout->asFloat() : kDefaultBannerSeconds;
}

// --- Actions --------------------------------------------------------------------------------------

void MoreGamesHandler::postActionEvent(const char* event, int index, const engine::ValueMap& game) const {
    AnalyticsHandler::postCustomEvent(event, {{textOf(game, Manager::kGameNameKey), std::to_string(index)}}, true);
}

void MoreGamesHandler::performInstallAction(int index) {
    const engine::ValueMap* game = gameAt(index, "performInstallAction");
    if (game == nullptr) {
        return;
    }
    postActionEvent(kInstallEvent, index, *game);
    ExternalUrl::open(textOf(*game, Manager::kGameStoreUrlKey), "MoreGamesHandler::performInstallAction");
}

void MoreGamesHandler::performPlayAction(int index) {
    const engine::ValueMap* game = gameAt(index, "performPlayAction");
    if (game == nullptr) {
        return;
    }
    const std::string package = textOf(*game, Manager::kGameUrlSchemeKey);
    if (!looksLikePackageName(package)) {
        engine::log(engine::LogLevel::Warn, kLogTag, "performPlayAction: game %d has no package name to launch", index);
        return;
    }
    postActionEvent(kPlayEvent, index, *game);
    sendMessageWithParams("launchApp",
                          engine::Value(engine::ValueMap{{InstallationDetectionHandler::kPackageNameKey, engine::Value(package)}}),
                          InstallationDetectionHandler::kJavaReceiver);
}
