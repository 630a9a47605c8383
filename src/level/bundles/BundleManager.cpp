/*
 * Maps a level index to folders, checks and loads the level's files, and points the file search at
 * them. selectLevel is the main path: it vets a downloaded bundle, loads the definition, compares
 * versions, loads assets and bonus games, and only then changes the current level index.
 * resetSearchingPaths reads that index, so it has to run after selectLevel, and getGridLayer in
 * turn relies on the search paths it installs. The downloader calls back into the same bundle
 * check, and its download event clears cached data.
 */
#include "level/bundles/BundleManager.h"

#include <algorithm>
#include <list>
#include <set>
#include <utility>
#include <vector>

#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "core/ConfigRule.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/services/FileUtils.h"
#include "level/bundles/ILevelAssetsStore.h"
#include "level/data/LevelData.h"
#include "level/parser/LevelManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "lobby/LevelBundleDownloader.h"
#include "lobby/LevelConfigHandler.h"
#include "minigames/BonusGamesManager.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

constexpr const char* kLogTag = "BundleManager";
// Both file names are shared by the loading methods and findBrokenDownloadedFile, so the check
// reads the same files that are loaded later.
constexpr const char* kLevelConfigFile = "LevelConfig.json";
constexpr const char* kLevelAssetsFile = "LevelAssetsConfig.json";

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

// A grid layer name comes from a level definition, possibly downloaded: it names one file.
bool isPlainSceneName(const std::string& name) {
    // Rejects separators of either kind and two dots in a row anywhere: "grid.csb" passes, while
    // "a/grid.csb", "..\grid.csb" and even "a..b.csb" fail.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

}  // namespace

bool ends_with(const std::string& text, const std::string& suffix) {
    // The size test has to come first: the subtraction is unsigned and would wrap around for a
    // suffix longer than the text.
    return suffix.size() <= text.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The four services are kept by reference and have to outlive this manager; the resolution name is
// copied.
BundleManager::BundleManager(const std::string& resolutionName, LevelManager& levelManager,
                             ILevelAssetsStore& levelAssetsManager, PlayerProgressManager& playerProgressManager,
                             BonusGamesManager& bonusGamesManager)
    : m_resolutionName(resolutionName),
      m_levelManager(levelManager),
      m_levelAssetsManager(levelAssetsManager),
      m_playerProgressManager(playerProgressManager),
      m_bonusGamesManager(bonusGamesManager),
      m_validator(levelManager) {
    m_downloadListener =
        engine::CustomEventListener::create(EventNames::LEVEL_BUNDLE_DOWNLOAD_EVENT,
                                            [this](engine::CustomEvent* event) { onLevelConfigPackageUpdate(event); });
    // The manager's own reference, paired with the release in the destructor, keeps the pointer
    // usable for removeEventListener.
    m_downloadListener->retain();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        m_downloadListener, kDownloadListenerPriority);
    // The callback captures this, which is also the key the destructor uses to clear it.
    LevelBundleDownloader::setBundleCheck(this, [this](int level) { return findBrokenDownloadedFile(level); });
}

BundleManager::~BundleManager() {
    // Both callbacks hold a raw pointer to this manager, so they are unhooked before its members
    // go away.
    LevelBundleDownloader::clearBundleCheck(this);
    // At shutdown the director may already be gone; then there is no dispatcher to leave, but the
    // listener's reference is still released below.
    if (engine::Director::hasInstance()) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_downloadListener);
    }
    m_downloadListener->release();
}

// --- Folders -----------------------------------------------------------------------------

bool BundleManager::isLocal(int level) const { return LevelConfigHandler::isLevelLocal(level); }

// A local level 7 gives "levels/level7/"; for other levels the handler decides the folder. The
// graphics and sound folders below are built on this result.
std::string BundleManager::getLevelPathByIndex(int level) const {
    return isLocal(level) ? CommonModuleUtils::getStdStringWithFormat("levels/level%d/", level)
                          : LevelConfigHandler::getLevelPathByIndex(level);
}

std::string BundleManager::getLevelBonusGamePathByIndex(int level) const {
    return isLocal(level) ? CommonModuleUtils::getStdStringWithFormat("levels/level%d/BonusGame/", level)
                          : LevelConfigHandler::getBonusGamePathByIndex(level);
}

// With the resolution name "hd", local level 7 gives "levels/level7/gfx/hd/".
std::string BundleManager::getLevelGfxPathByIndex(int level) const {
    return getLevelPathByIndex(level) + "gfx/" + m_resolutionName + "/";
}

std::string BundleManager::getLevelSfxPathByIndex(int level) const { return getLevelPathByIndex(level) + "sfx/"; }

// Built from the level path rather than from getLevelBonusGamePathByIndex, so changing the
// handler's bonus game path does not move this folder or the matching sound folder.
std::string BundleManager::getLevelBonusGameGfxPathByIndex(int level) const {
    return getLevelPathByIndex(level) + "BonusGame/gfx/" + m_resolutionName + "/";
}

std::string BundleManager::getLevelBonusGameSfxPathByIndex(int level) const {
    return getLevelPathByIndex(level) + "BonusGame/sfx/";
}

// The index is read at each call, so the getCurrent methods switch to the new level as soon as
// selectLevel succeeds.
std::string BundleManager::getCurrentLevelPath() const {
    return getLevelPathByIndex(m_playerProgressManager.currentLevelIndex);
}
std::string BundleManager::getCurrentLevelGfxPath() const {
    return getLevelGfxPathByIndex(m_playerProgressManager.currentLevelIndex);
}
std::string BundleManager::getCurrentLevelSfxPath() const {
    return getLevelSfxPathByIndex(m_playerProgressManager.currentLevelIndex);
}
std::string BundleManager::getCurrentLevelBonusGamePath() const {
    return getLevelBonusGamePathByIndex(m_playerProgressManager.currentLevelIndex);
}
std::string BundleManager::getCurrentLevelBonusGameGfxPath() const {
    return getLevelBonusGameGfxPathByIndex(m_playerProgressManager.currentLevelIndex);
}
std::string BundleManager::getCurrentLevelBonusGameSfxPath() const {
    return getLevelBonusGameSfxPathByIndex(m_playerProgressManager.currentLevelIndex);
}

std::string BundleManager::getLocalLevelGfxPathByIndex(int level) const {
    return CommonModuleUtils::getStdStringWithFormat("levels/level%d/gfx/%s/", level, m_resolutionName.c_str());
}

// Has no slash at the end, unlike the level folders, so a caller adds one before a file name.
std::string BundleManager::getGfxPath() const { return "gfx/" + m_resolutionName; }

std::string BundleManager::getLevelButtonImagePath(int level) const {
    return LevelConfigHandler::getLevelButtonImagePath(level);
}

// --- Loading -----------------------------------------------------------------------------

bool BundleManager::loadLevelConfigurations(int level) {
    // Unlike selectLevel, this neither compares versions nor changes the current level. When the
    // assets are refused, the definition loaded here stays loaded.
    loadLevelDefinition(level);
    return loadLevelAssets(level);
}

void BundleManager::loadLevelDefinition(int level) {
    const std::string path = getLevelPathByIndex(level) + kLevelConfigFile;
    // Posted before any reading, so that a crash report from a failed load already names the file.
    AnalyticsHandler::postCrashlyticsCustomLog(CommonModuleUtils::getStdStringWithFormat(
        "Load level name is '%s' with '%s' resolution.", path.c_str(), m_resolutionName.c_str()));
    // Both checks come before load, which hands the definition to the level manager.
    m_validator.validateLevelConfigurationFile(path, level);
    m_validator.validateLoadedLevelData(path, level);
    m_levelManager.load(path, level);
}

// Only a downloaded level that is not cached yet is validated first. A bundled file goes straight
// to load, where a broken rule is fatal, and a cached level is not read again.
bool BundleManager::loadLevelAssets(int level) {
    const std::string path = getLevelPathByIndex(level) + kLevelAssetsFile;
    // A downloaded file may be truncated or tampered with: it is refused, not fatal.
    if (!isLocal(level) && !m_levelAssetsManager.isLevelAssetDataLoaded(level)) {
        std::string reason;
        if (!m_levelAssetsManager.validate(path, reason)) {
            engine::log(engine::LogLevel::Error, kLogTag, "level %d refused: %s: %s", level, path.c_str(),
                        reason.c_str());
            return false;
        }
    }
    m_levelAssetsManager.load(path, level);
    return true;
}

void BundleManager::configureBonusGamesValues(int level) {
    // Needs the level's definition, so loadLevelDefinition comes first; selectLevel keeps that
    // order.
    const LevelData& levelData = m_levelManager.getLevelData(level);
    const std::set<std::string> folders{getLevelPathByIndex(level), getLevelBonusGamePathByIndex(level)};
    m_bonusGamesManager.loadBonusGameLayers(folders, levelData.bonusGamesInfo, levelData.gameModeNames, level);
}

bool BundleManager::selectLevel(int level) {
    // A downloaded bundle is read as an outside file before anything of it is loaded: one that no
    // longer reads whole is marked for a new fetch, never opened.
    if (!isLocal(level)) {
        // An empty string means the bundle may be opened; other text is the reason, which goes to
        // the log.
        const std::string refusal = findBrokenDownloadedFile(level);
        if (!refusal.empty()) {
            engine::log(engine::LogLevel::Error, kLogTag, "downloaded level %d refused: %s", level, refusal.c_str());
            LevelConfigHandler::markLevelDirty(level);
            return false;
        }
    }
    // The required version is stored in the definition itself, so this much has to be loaded
    // before the versions can be compared.
    loadLevelDefinition(level);
    // Checked before the assets and bonus games are read: a level made for a newer app may use
    // rules this app would stop on.
    const std::string& minEngineVersion = m_levelManager.getLevelData(level).minEngineVersion;
    // A downloaded level for a newer app gets this far because findBrokenDownloadedFile lets it
    // pass. It is refused without being marked dirty, since fetching it again would not help.
    if (!CommonModule::isVersionCompatible(minEngineVersion)) {
        postEngineVersionCompatibilityCrashlyticsLog(minEngineVersion);
        return false;
    }
    if (!loadLevelAssets(level)) {
        return false;
    }
    configureBonusGamesValues(level);
    // Has to run before the assignment below, because it reads the current index: going from level
    // 3 to level 5 records 3.
    postPreviousLevelIndexCrashlyticsKey();
    m_playerProgressManager.currentLevelIndex = level;
    return true;
}

// One list serves both resetSearchingPaths and findLevelFile, so a change here alters what is
// installed and what the bundle check finds. Its size has to match m_installedPaths.
std::array<std::string, 6> BundleManager::levelFolders(int level) const {
    return {getLevelGfxPathByIndex(level),          getLevelSfxPathByIndex(level),
            getLevelPathByIndex(level),             getLevelBonusGamePathByIndex(level),
            getLevelBonusGameGfxPathByIndex(level), getLevelBonusGameSfxPathByIndex(level)};
}

std::string BundleManager::findLevelFile(int level, const std::string& name) const {
    for (const std::string& folder : levelFolders(level)) {
        // Probes full paths, since the level being checked is usually not the one whose folders
        // are in the search paths.
        if (files()->fileExists(folder + name)) {
            return folder + name;
        }
    }
    return std::string();
}

std::string BundleManager::findBrokenDownloadedFile(int level) {
    // Has to live through the whole try block: it makes a broken rule arrive at the catch below as
    // an exception instead of stopping the program.
    const ScopedConfigValidation validation;
    // Names the file being read at any moment. It is reassigned before each new read, because the
    // catch below puts it in front of the rule's message.
    std::string file = getLevelPathByIndex(level) + kLevelConfigFile;
    try {
        if (!files()->fileExists(file)) {
            return file + ": missing";
        }
        // A copy: the parser's own record is overwritten by the next parse.
        const LevelData levelData = m_levelManager.parseLevelData(file);
        // A level made for a newer app may use rules this one does not know: it is refused as
        // unsupported when it is selected, not as damaged.
        if (!CommonModule::isVersionCompatible(levelData.minEngineVersion)) {
            return std::string();
        }
        // The assets check also fills in the scene names that the last loop goes through.
        file = getLevelPathByIndex(level) + kLevelAssetsFile;
        std::string reason;
        std::vector<std::string> scenes;
        if (!m_levelAssetsManager.validate(file, reason, scenes)) {
            return file + ": " + reason;
        }
        // Read into a manager of their own, one at a time so that a refusal names its file: the
        // games of a level being played stay as they are.
        BonusGamesManager bonusGames(m_bonusGamesManager.getGenericBonusGameParser());
        const std::set<std::string> folders{getLevelPathByIndex(level), getLevelBonusGamePathByIndex(level)};
        for (const BonusGameInfo& bonusGame : levelData.bonusGamesInfo) {
            file = findLevelFile(level, bonusGame.name + ".json");
            if (file.empty()) {
                // When no folder has the file, the path where it would be expected is used, so
                // that a refusal thrown by the loader still names a file.
                file = getLevelBonusGamePathByIndex(level) + bonusGame.name + ".json";
            }
            bonusGames.loadBonusGameLayers(folders, {bonusGame}, levelData.gameModeNames, level);
        }
        for (const std::string& scene : scenes) {
            file = scene;
            if (!isPlainSceneName(scene)) {
                return scene + ": not a plain scene file name";
            }
            // Only a plain name gets here, so joining it to a folder cannot lead out of that
            // folder.
            file = findLevelFile(level, scene);
            if (file.empty()) {
                return getLevelPathByIndex(level) + scene + ": missing";
            }
            // Without a creator, a scene only has to exist. With one, it is built as a trial and
            // the node is not used further.
            if (m_sceneNodeCreator && m_sceneNodeCreator(file) == nullptr) {
                return file + ": the scene cannot be built";
            }
        }
    } catch (const engine::ContractViolation& violation) {
        return file + ": " + violation.what();
    }
    return std::string();
}

void BundleManager::resetSearchingPaths() {
    // Before the first call all entries are empty strings, and ends_with is true for an empty
    // suffix. Without this test the removal below would drop every search path, not just those of
    // a level.
    const bool installed = std::all_of(m_installedPaths.begin(), m_installedPaths.end(),
                                       [](const std::string& path) { return !path.empty(); });
    if (installed) {
        // Stored entries carry the resource root in front, hence the comparison of the ends.
        std::vector<std::string> paths = files()->getSearchPaths();
        // For example, an installed "levels/level3/sfx/" removes the entry
        // "assets/levels/level3/sfx/".
        paths.erase(std::remove_if(paths.begin(), paths.end(),
                                   [this](const std::string& entry) {
                                       return std::any_of(
                                           m_installedPaths.begin(), m_installedPaths.end(),
                                           [&entry](const std::string& path) { return ends_with(entry, path); });
                                   }),
                    paths.end());
        files()->setSearchPaths(paths);
    }
    // Overwritten only after the removal above, which still needed the previous level's folders.
    // The new ones come from the current index, so the level has to be selected by now.
    m_installedPaths = levelFolders(m_playerProgressManager.currentLevelIndex);
    // Sprite frames first: they hold the textures that would otherwise still look used.
    engine::Director::getInstance()->purgeCachedData();
    for (const std::string& path : m_installedPaths) {
        files()->addSearchPath(path, true);
    }
}

// Drops the cached definitions and assets only; the current index, the search paths and the bonus
// games are left alone.
void BundleManager::resetLevels() {
    m_levelManager.clear();
    m_levelAssetsManager.clear();
}

void BundleManager::onLevelConfigPackageUpdate(engine::CustomEvent* event) {
    const auto* result = static_cast<const LevelDownloadResult*>(event->getUserData());
    // A failed download replaces nothing, so the cached level stays valid.
    if (result == nullptr || !result->success) {
        return;
    }
    // Both caches have to go together: a cached level is not read again, so one left behind would
    // pair old data with new files.
    m_levelManager.removeLevelData(result->levelId);
    m_levelAssetsManager.removeLevelAssetData(result->levelId);
}

engine::Node* BundleManager::getGridLayer(const std::string& csbName) const {
    postCachedFilePathCrashlyticsLog(csbName);
    // A name that is not plain is turned into an empty path, so it ends in the same assertion as a
    // file that was not found.
    const std::string fullPath = isPlainSceneName(csbName) ? files()->fullPathFor(csbName) : std::string();
    GAME_ASSERT(!fullPath.empty(), "Could not find csb file for grid csb name");
    GAME_ASSERT(static_cast<bool>(m_sceneNodeCreator), "A scene node creator is needed to load grid layers");
    return m_sceneNodeCreator(fullPath);
}

bool BundleManager::runPendingLobbyAction() {
    if (!m_pendingLobbyAction) {
        return false;
    }
    // Out of the slot first: the action may leave a new one for the next scene.
    std::function<void()> action = std::move(m_pendingLobbyAction);
    // A moved-from std::function has an unspecified state, so the slot is emptied explicitly;
    // otherwise hasPendingLobbyAction might still report an action.
    m_pendingLobbyAction = nullptr;
    action();
    return true;
}

// --- Crash-report trail --------------------------------------------------------------------

void BundleManager::postCachedFilePathCrashlyticsLog(const std::string& name) const {
    const std::string cached = files()->getCachedFullPath(name);
    // An empty result means no path is cached for this name, and nothing is logged.
    if (!cached.empty()) {
        AnalyticsHandler::postCrashlyticsCustomLog(
            CommonModuleUtils::getStdStringWithFormat("BundleManager CachedFilePath:%s", cached.c_str()));
    }
}

void BundleManager::postEngineVersionCompatibilityCrashlyticsLog(const std::string& minEngineVersion) const {
    AnalyticsHandler::postCrashlyticsCustomLog(CommonModuleUtils::getStdStringWithFormat(
        "LevelConfig version is not compatible, minEngineVersion:%s", minEngineVersion.c_str()));
}

// Records whatever index is current at the time of the call, so it gives the previous level only
// if called before the index changes.
void BundleManager::postPreviousLevelIndexCrashlyticsKey() const {
    AnalyticsHandler::setCrashlyticsCustomKey("Previous_Level_Index",
                                              std::to_string(m_playerProgressManager.currentLevelIndex));
}
