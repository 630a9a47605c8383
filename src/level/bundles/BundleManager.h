#pragma once

#include <array>
#include <functional>
#include <string>

#include "level/parser/LevelDataValidator.h"

namespace engine {
class CustomEvent;
class CustomEventListener;
class Node;
}  // namespace engine

class BonusGamesManager;
class ILevelAssetsStore;
class LevelManager;
class PlayerProgressManager;

// True when `suffix` is empty or is the end of `text`.
bool ends_with(const std::string& text, const std::string& suffix);

// Turns a level index into the folders of its bundle (shipped in "levels/level<N>/" or downloaded
// into the writable path's "ModuleLevelConfig/Level<N>/"), loads a level's definition, assets and
// bonus games when the player selects it, refuses a level that needs a newer app, and installs the
// level's six folders at the front of the search paths before the game scene loads. Installing
// the next level first removes every folder the previous one installed, so no file of one level is
// ever found while another is open. A downloaded bundle that replaced a cached level drops that
// level's caches. A downloaded bundle counts only once it reads whole: the bundle downloader
// asks this manager on arrival, and the game factory asks again before it opens the level. One
// lives in the game factory for the app's life; main thread only.
class BundleManager {
public:
    static constexpr int kDownloadListenerPriority = 1;
    // Builds the node tree of an editor scene file (the engine's scene loader in the game).
    using SceneNodeCreator = std::function<engine::Node*(const std::string& fullPath)>;

    BundleManager(const std::string& resolutionName, LevelManager& levelManager, ILevelAssetsStore& levelAssetsManager,
                  PlayerProgressManager& playerProgressManager, BonusGamesManager& bonusGamesManager);
    ~BundleManager();
    BundleManager(const BundleManager&) = delete;
    BundleManager& operator=(const BundleManager&) = delete;

    // --- Folders of a level (end in "/") -----------------------------------------------
    std::string getLevelPathByIndex(int level) const;
    std::string getLevelBonusGamePathByIndex(int level) const;
    std::string getLevelGfxPathByIndex(int level) const;
    std::string getLevelSfxPathByIndex(int level) const;
    std::string getLevelBonusGameGfxPathByIndex(int level) const;
    std::string getLevelBonusGameSfxPathByIndex(int level) const;
    std::string getCurrentLevelPath() const;
    std::string getCurrentLevelGfxPath() const;
    std::string getCurrentLevelSfxPath() const;
    std::string getCurrentLevelBonusGamePath() const;
    std::string getCurrentLevelBonusGameGfxPath() const;
    std::string getCurrentLevelBonusGameSfxPath() const;
    // "levels/level<N>/gfx/<resolution>/" wherever the level lives.
    std::string getLocalLevelGfxPathByIndex(int level) const;
    // "gfx/<resolution>", the lobby's own graphics.
    std::string getGfxPath() const;
    std::string getLevelButtonImagePath(int level) const;

    // --- Loading -----------------------------------------------------------------------
    // Checks and loads the definition, then the assets. A downloaded level whose assets file
    // fails its checks is refused: false, one log line, nothing stops.
    bool loadLevelConfigurations(int level);
    void configureBonusGamesValues(int level);
    // Reads a downloaded level's definition, assets, bonus games and grid-layer scenes as an
    // outside file is read: a broken rule is a refusal, never a stop. Empty when the bundle reads
    // whole, else the file and the reason ("<path>: <rule>"). Caches nothing.
    std::string findBrokenDownloadedFile(int level);
    // Loads the level and makes it the current one; false, keeping the current level, when it
    // needs a newer app or its downloaded bundle does not read whole (then it is marked for a new
    // fetch: isLevelBundleUpdateNeeded tells the two apart).
    bool selectLevel(int level);
    // Replaces the folders of the previously installed level with the current level's.
    void resetSearchingPaths();
    void resetLevels();
    void onLevelConfigPackageUpdate(engine::CustomEvent* event);
    // The editor scene of a game mode's grid layer; a plain file name that the search paths must
    // resolve ("Could not find csb file for grid csb name").
    engine::Node* getGridLayer(const std::string& csbName) const;
    void setSceneNodeCreator(SceneNodeCreator creator) { m_sceneNodeCreator = std::move(creator); }
    // The definitions of the levels loaded so far (the game scene checks the open one).
    const LevelManager& getLevelManager() const { return m_levelManager; }

    // --- The action the next scene to enter runs -----------------------------------------
    // One slot: a later action replaces an earlier one that no scene ran yet.
    void setPendingLobbyAction(std::function<void()> action) { m_pendingLobbyAction = std::move(action); }
    bool hasPendingLobbyAction() const { return static_cast<bool>(m_pendingLobbyAction); }
    // Runs the action once and empties the slot; false when there was none.
    bool runPendingLobbyAction();

    // --- Crash-report trail ------------------------------------------------------------
    void postCachedFilePathCrashlyticsLog(const std::string& name) const;
    void postEngineVersionCompatibilityCrashlyticsLog(const std::string& minEngineVersion) const;
    void postPreviousLevelIndexCrashlyticsKey() const;

private:
    bool isLocal(int level) const;
    void loadLevelDefinition(int level);
    bool loadLevelAssets(int level);
    // The six folders of a level, in the order they are put in front.
    std::array<std::string, 6> levelFolders(int level) const;
    // The file in the first of the level's folders that has it; empty when none has.
    std::string findLevelFile(int level, const std::string& name) const;

    std::string m_resolutionName;
    LevelManager& m_levelManager;
    ILevelAssetsStore& m_levelAssetsManager;
    PlayerProgressManager& m_playerProgressManager;
    BonusGamesManager& m_bonusGamesManager;
    // Every folder the last resetSearchingPaths put in front; empty at first.
    std::array<std::string, 6> m_installedPaths;
    std::function<void()> m_pendingLobbyAction;
    LevelDataValidator m_validator;
    SceneNodeCreator m_sceneNodeCreator;
    engine::CustomEventListener* m_downloadListener = nullptr;
};
