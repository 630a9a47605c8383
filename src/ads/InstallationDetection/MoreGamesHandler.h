#pragma once

#include <map>
#include <string>

#include "core/Singleton.h"
#include "engine/services/Value.h"

namespace engine {
class EventListener;
}

// The promoted games as the lobby shows them: the configured games without those not to be
// listed and without the running game, the ones not installed first, each part by sort order
// from the highest. The install action opens a game's store page, the play action asks the Java
// part to launch it. A fresh configuration marks the list stale; it is rebuilt at the next
// checkAndRefreshData (the lobby's teardown, the app's return to the foreground), and until the
// Java part has answered which games are installed the list is empty.
//
// Indexes are positions in getMoreGamesData(); one outside it (a lobby built before a refresh
// may hold such) answers false or does nothing, with one log line.
class MoreGamesHandler : public Singleton<MoreGamesHandler> {
public:
    // Posted by the shell when the app comes back to the foreground.
    static constexpr const char* kForegroundEvent = "MOREGAMES_FOREGROUND_NOTIFICATION";
    static constexpr const char* kInstallEvent = "MoreGames_Install";
    static constexpr const char* kPlayEvent = "MoreGames_Play";
    // Added to the list's own copies of the game records.
    static constexpr const char* kIsGameInstalledKey = "kIsGameInstalled";
    static constexpr const char* kDefaultBannerFile = "MoreGames_banner.png";
    static constexpr float kDefaultBannerSeconds = 5.0f;

    // --- Life cycle ---------------------------------------------------------------------------
    // Makes the handler, which listens for fresh configurations and the foreground, and starts
    // building the list.
    static MoreGamesHandler* getInstance();
    static void destroyInstance();
    bool init();
    virtual ~MoreGamesHandler();

    // --- Building the list --------------------------------------------------------------------
    void setupMoreGamesData();
    void gamesInstallStatusCallback(const std::map<std::string, std::map<std::string, bool>>& statusByPackage);
    void onConfigurationUpdated();
    void checkAndRefreshData();

    // --- What the lobby reads -----------------------------------------------------------------
    bool isMoreGamesFeatureEnabled() const;
    engine::ValueVector getMoreGamesData() const;
    bool isGameInstalled(int index) const;
    bool isGameInstalled(const std::string& urlScheme) const;
    // Under the downloaded resources; "" outside the list or for a name that would leave them.
    std::string getImagePathForIndex(int index) const;
    std::string getBannerImagePathForIndex(int index) const;  // "" also when the game has none
    std::string getDefaultBannerImagePath() const;            // "gfx/<resolution>/MoreGames_banner.png"
    float getDefaultBannerTimeout() const { return kDefaultBannerSeconds; }
    float getBannerTimeoutForIndex(int index) const;  // the default outside the list or when unset

    // --- Actions ------------------------------------------------------------------------------
    // The install event, then the store page when its address may be opened.
    void performInstallAction(int index);
    // The play event, then "launchApp" when the game's package looks like a package name.
    void performPlayAction(int index);

    MoreGamesHandler(const MoreGamesHandler&) = delete;
    MoreGamesHandler& operator=(const MoreGamesHandler&) = delete;

private:
    friend class Singleton<MoreGamesHandler>;
    MoreGamesHandler() = default;

    // The game at a position of the shown list, or null (with a log line naming `caller`).
    const engine::ValueMap* gameAt(int index, const char* caller) const;
    std::string downloadedFile(int index, const char* key) const;
    void postActionEvent(const char* event, int index, const engine::ValueMap& game) const;
    void removeListeners();

    bool m_isDataReady = false;
    bool m_isConfigurationUpdated = false;
    engine::ValueVector m_gamesData;
    engine::EventListener* m_configurationListener = nullptr;
    engine::EventListener* m_foregroundListener = nullptr;
};
