#pragma once

#include <functional>
#include <string>

class BonusGamesManager;
class LevelAssetsManager;
class LevelManager;
class PlayerProgressManager;

// Turns a level index into its bundle and selects the level the player opens. This form loads
// and checks the level's definition and keeps the action the lobby runs on its next entry;
// the bundle's paths, its assets, its bonus games and the search paths come with the level
// bundles. Created once at start-up; main thread only.
class BundleManager {
public:
    BundleManager(std::string resolutionName, LevelManager& levelManager, LevelAssetsManager& levelAssetsManager,
                  PlayerProgressManager& playerProgressManager, BonusGamesManager& bonusGamesManager);
    BundleManager(const BundleManager&) = delete;
    BundleManager& operator=(const BundleManager&) = delete;

    // Loads the level's definition; a level that needs a newer app is refused (false, one
    // crash-report line, the selection unchanged), else it becomes the selected level.
    bool selectLevel(int levelIndex);
    // "levels/level<id>/" for a level inside the app, else its downloaded folder.
    std::string getLevelPathByIndex(int levelIndex) const;
    std::string getLevelButtonImagePath(int levelIndex) const;

    // Left by the game scene factory when it returns to the lobby after a failed opening; the
    // scene that enters next runs it once and empties it.
    std::function<void()> m_pendingLobbyAction;

private:
    std::string m_resolutionName;
    LevelManager& m_levelManager;
    LevelAssetsManager& m_levelAssetsManager;
    PlayerProgressManager& m_playerProgressManager;
    BonusGamesManager& m_bonusGamesManager;
};
