#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "lobby/LevelUnlockStatus.h"
#include "services/config/iParseHandler.h"
#include "services/http/IHttpTransfer.h"

namespace engine {
class Node;
}

class CHttpManager;
class LevelBundleDownloader;
class LevelButtonDownloader;
class LevelConfigModel;
class LevelJackpotJsonDownloader;
class LevelUnlockHandler;

// The user data of "LEVEL_BUTTON_DOWNLOAD_EVENT" and "LEVEL_BUNDLE_DOWNLOAD_EVENT", alive during
// the dispatch only.
struct LevelDownloadResult {
    int32_t levelId;
    bool success;
};

// The catalogue of slot games. The start-up chain initialises it once; from then on it holds one
// record per game (from the stored copy of the remote table "Levels", else the shipped
// "LevelsConfig.plist") and the lobby list, and answers what the lobby, the level loading, the
// bundle manager and the level-up logic ask about a game: counts and order, names, unlock rules
// and status, bundle needs, folders and pictures. A reply of the remote table is only stored; it
// takes effect at the next load (a refresh or the next start).
//
// Level ids are the rows' "level" values and may leave gaps; a walk over the catalogue goes over
// getLevelIds(), and an id without a record (a gap) answers every query with its default.
// It also runs the per-game downloads (button graphics, jackpot file, bundle), at most one of
// each kind per game, turns their results into events and waiting callbacks, decides a lobby tap
// and rations the day-unlock prompt.
// Nearly everything is static and works on the one instance, created on first use. Main thread only.
class LevelConfigHandler : public iParseHandler, public Singleton<LevelConfigHandler> {
public:
    using Records = std::map<int, std::shared_ptr<LevelConfigModel>>;
    // (level id, success, downloaded): downloaded is false when the game was ready without a fetch.
    using DownloadCallback = std::function<void(int levelId, bool success, bool downloaded)>;
    using LockedCallback = std::function<void(int levelId, LevelUnlockStatus status)>;
    using DownloadDecisionCallback = std::function<void(int levelId, bool needed)>;

    static constexpr const char* kTableName = "Levels";
    static constexpr int kTableRowLimit = 200;
    static constexpr const char* kTableFileName = "LevelsConfig.plist";
    static constexpr const char* kStoredFolder = "ModuleLevelConfig/";
    static constexpr const char* kResourceFolder = "ModuleLevelConfigResources";
    static constexpr const char* kPartsFileName = "Level_Button_Parts_Info.json";
    static constexpr const char* kPostInstallNotificationKey = "LEVEL_POST_INSTALL_USERDEFAULT";
    static constexpr const char* kDefaultPostInstallMessage = "New Level Added. Come and play now!";
    // Ids beyond it are refused: every walk over the catalogue runs up to the highest id.
    static constexpr int kMaxLevelId = 9999;
    static constexpr const char* kButtonDownloadEvent = "LEVEL_BUTTON_DOWNLOAD_EVENT";
    // + date + "_" + level id: the day-unlock prompts of that game on that UTC day.
    static constexpr const char* kUnlockLimitDayKeyPrefix = "LEVEL_UNLOCK_LIMIT_DAY_";
    // The background bundle update; a game the player tapped comes first.
    static constexpr IHttpTransfer::Priority kBackgroundPriority = IHttpTransfer::PRIORITY_NORMAL;
    static constexpr IHttpTransfer::Priority kTappedPriority = IHttpTransfer::PRIORITY_HIGH;

    // --- Life cycle ------------------------------------------------------------------------
    static LevelConfigHandler* getInstance();

    // Start-up, once: the resolution folder, the format of a game's local gfx folder (level id,
    // then resolution: "levels/level%d/gfx/%s/") and the local picture name ("level_button.png").
    // Asks for the remote table before it loads the catalogue.
    static void initializeLevelConfig(const std::string& resolution, const std::string& localGfxPathFormat,
                                      const std::string& localButtonImageName);
    // Back in the lobby: loads the catalogue again. Running downloads and the unlock handler stay.
    static void refreshLevelConfig();
    static void downloadNewConfiguration();
    void getLevelConfigFromParse();
    virtual bool init() { return true; }

    // --- The table -------------------------------------------------------------------------
    // The stored copy when it is a table (even one whose rows are all left out), else the shipped one.
    static void loadLevelConfig();
    // Builds the records of a table file, replacing the ones held; false, with nothing changed,
    // when the file is not a property-list dictionary with a "results" array.
    static bool parseLevelConfig(const std::string& path);
    // A reply with rows is written whole, atomically, as the stored copy; the records stay as they are.
    void parseDataRetrievedSuccess(const std::string& className, const engine::Value& reply) override;
    void parseDataRetrievedFailed(const std::string& error) override;
    static void removeParseConfiguration();
    // True when the game is held back: its bundle was never stored and its days after the install
    // have not passed. Of all held-back games of one load, the one released first gets the notice.
    static bool checkAndSchedulePostInstallNotification(int levelId, int daysPostInstall, const std::string& message);
    // The downloaded parts file when it exists, else the bundled one.
    static std::string getLevelButtonInfoPartPath(int levelId);
    static std::string getStoredTablePath();

    // --- Per-game downloads: at most one of each kind runs per game --------------------------
    // For every id in order: button graphics, bundle update, jackpot file.
    static void downloadLevelsGraphics();
    static void downloadLevelButtonImage(int levelId);
    // Only a stored bundle that is out of date, at the background priority.
    static void updateLevelBundleForLevel(int levelId);
    static void downloadJackpotJsons(int levelId);
    // The callback (when set) replaces the one waiting for the id and gets the result; a download
    // already running for the id takes the new priority. A bundle that needs no fetch reports
    // inside this call.
    static void downloadLevelBundle(int levelId, DownloadCallback callback, IHttpTransfer::Priority priority);
    static void invalidateLevelDownloadCallbackForLevel(int levelId);
    // A lobby tap: a locked game goes to onLocked (when set; without it the game goes on as an
    // open one), else onDownloadDecision hears whether a fetch is needed and onReady the outcome.
    static void openAndStartLevel(int levelId, int stars, LockedCallback onLocked,
                                  DownloadDecisionCallback onDownloadDecision, DownloadCallback onReady);
    // A day-locked game of the lobby list with a picture has prompts left today.
    static bool shouldShowLevelUnlockUI();
    // Shows the prompt of the first such game (counted, flushed) and hands it onDone; without one
    // onDone runs at once.
    static void showLevelUnlockUI(engine::Node* parent, std::function<void()> onDone);
    // The congratulation that the days played opened the game; onClosed hears whether the player
    // took the offer (false at once when it cannot be shown).
    static void showLevelUnlockCongratulationUI(engine::Node* parent, std::function<void(bool)> onClosed,
                                                int levelId);
    // Downloads of every kind that have not reported yet (diagnostics).
    static size_t getRunningDownloadCount();
    // The downloaders' results.
    static void onLevelButtonDownload(int levelId, bool success);
    static void onLevelBundleDownload(int levelId, bool success);
    static void onLevelJackpotJsonDownload(int levelId, bool success);

    // --- Lists and counts ------------------------------------------------------------------
    // The highest id + 1 (held-back games included): the number of records of a table without gaps.
    static int getTotalLevelCount();
    // The ids that have a record, ascending (held-back games included).
    static std::vector<int> getLevelIds();
    static int getActiveLevelCount();
    // The id at a position of the lobby list; -1 outside it.
    static int getLevelIdForIndex(int position);

    // --- Records (an id without a record answers the default) ------------------------------
    static std::string getLevelName(int levelId);
    static std::string getMinRequiredEngineVersion(int levelId);
    static int getUnlockGemsRequired(int levelId);
    static int getUnlockStarsRequired(int levelId);
    static int getTotalUnlockDaysForLevel(int levelId);
    static bool isLevelLocal(int levelId);
    static int getLevelDesignId(int levelId);
    static std::vector<std::string> getLevelBodyParts(int levelId);
    static std::vector<std::map<std::string, std::string>> getAnimatedLevelBodyParts(int levelId);
    static std::map<std::string, std::vector<std::string>> getLevelBodyPartsColor(int levelId);
    // No picture, parts, common or sound URL and not bundled: the lobby shows it as coming soon.
    static bool isComingSoonEnabled(int levelId);
    // The record a bundle download may fetch now: null while one runs, without a record and for a
    // bundled game.
    static LevelConfigModel* getLevelConfigModel(int levelId);

    // --- Unlock and bundle decisions -------------------------------------------------------
    static LevelUnlockStatus getLevelUnlockStatus(int levelId, int stars);
    static bool checkDaysPostInstall(int levelId);
    static bool isLevelBundleDownloadNeeded(int levelId);
    static bool isLevelBundleUpdateNeeded(int levelId);
    // Marks the stored bundle as one to fetch again (-2) and flushes the store.
    static void markLevelDirty(int levelId);
    static void _markLevelDirty(int levelId, bool flush);
    // True when the id has a record; otherwise one crash-report line and false, nothing stops.
    static bool throwAssertForInvalidValue(int levelId);

    // --- Day-based unlock, answered by the unlock handler ----------------------------------
    static int getRemainingUnlockDaysForLevel(int levelId);
    static std::vector<int> getReadyLevels();
    static std::vector<int> getUnlockedLevels();
    static void clearUnlockedLevels();

    // --- Folders and paths -----------------------------------------------------------------
    // The resolution folder given at start-up; bundles unpack their graphics below it.
    static const std::string& getResolution();
    static std::string getLevelPathByIndex(int levelId);       // writable + "ModuleLevelConfig/Level<id>/"
    static std::string getBonusGamePathByIndex(int levelId);   // that + "BonusGame/"
    static std::string getLocalLevelPathByIndex(int levelId);  // "levels/level<id>/"
    static std::string getLocalLevelGfxPathByIndex(int levelId);
    static std::string getLocalLevelPartsGfxDirectoryPathByIndex(int levelId);
    static std::string getLevelButtonGraphicsPath(int levelId);
    static std::string getLevelButtonPartsGraphicsDirectoryPath(int levelId);
    static std::string getLevelButtonImagePath(int levelId);
    static std::string getLevelButtonPartsDirectoryPath(int levelId);
    // Level id to its jackpot file, the downloaded one before the bundled one; ids with neither are left out.
    static std::map<int, std::string> getLevelsJackpotJsonMap();

    ~LevelConfigHandler() override;
    LevelConfigHandler(const LevelConfigHandler&) = delete;
    LevelConfigHandler& operator=(const LevelConfigHandler&) = delete;

private:
    friend class Singleton<LevelConfigHandler>;
    LevelConfigHandler();

    static const LevelConfigModel* findRecord(int levelId);
    void formRowKeys();
    void checkAndMarkDeletedLevelFolders();
    static std::shared_ptr<LevelConfigModel> sharedRecord(int levelId);
    // The first game of the lobby list the day-unlock prompt may show, or -1.
    static int findLevelForUnlockPrompt();
    static std::string unlockLimitDayKey(int levelId);
    // A parts file that a fetch just wrote; the one a build read stays as it was read.
    void reloadDownloadedPartsFile(LevelConfigModel& record) const;
    std::shared_ptr<LevelConfigModel> buildRecord(const engine::Value& row, bool& heldBack) const;
    void readUrls(LevelConfigModel& record, const engine::Value& row) const;
    void readPartsFile(LevelConfigModel& record) const;

    std::string m_resolution;
    std::string m_localGfxPathFormat;
    std::string m_localButtonImageName;
    std::vector<int> m_activeLevelIds;  // the lobby list, in lobby order
    Records m_levels;
    std::map<int, LevelButtonDownloader*> m_levelButtonDownloaders;            // running, not owned
    std::map<int, LevelBundleDownloader*> m_levelBundleDownloaders;            // running, not owned
    std::map<int, LevelJackpotJsonDownloader*> m_levelJackpotJsonDownloaders;  // running, not owned
    std::map<int, DownloadCallback> m_downloadCallbacks;  // waiting for a bundle download's result
    // The button download being started: a result inside its start fetched nothing.
    int m_startingButtonDownload = -1;
    std::string m_levelButtonKey;
    std::string m_levelButtonPartsKey;
    std::string m_levelBundleKey;
    std::string m_bonusBundleKey;
    std::string m_sfxKey;
    std::string m_bonusSfxKey;
    std::shared_ptr<LevelUnlockHandler> m_levelUnlockHandler;
    CHttpManager* m_httpManager = nullptr;
    // Seconds until the held-back game of the running load whose notice is registered is released.
    int64_t m_postInstallNoticeRemaining = 0;
};
