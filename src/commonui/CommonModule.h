#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commonui/GameCommonSettings.h"
#include "commonui/VersionManager.h"
#include "core/Singleton.h"

namespace engine {
class SpriteFrame;
class Texture;
}  // namespace engine

// The common UI's start-up and the app-wide facts every feature asks for: it adds the common
// resource folders to the search paths, loads and pins the common sprite sheets, sets up the
// texts, calls the Java side of the common module, records the install time, and owns the
// server-controlled settings and the app's version checker. Until the settings are loaded the
// transfer limit is -1 (no limit) and the file server is off.
// One instance, created by the first static call; main thread only.
class CommonModule : public Singleton<CommonModule> {
public:
    static constexpr const char* kGameInstallTimeKey = "GAME_COMMON_INSTALL_TIME";
    static constexpr const char* kJavaModuleClass = "com/modules/common/ModuleCommon";

    static CommonModule* getInstance();  // created (and init run) on first use
    virtual ~CommonModule();
    CommonModule(const CommonModule&) = delete;
    CommonModule& operator=(const CommonModule&) = delete;

    virtual bool init() { return true; }

    // --- Start-up, in the order initialize runs them ------------------------------------
    static bool initialize();
    // Appends the five common folders to the search paths.
    static void addSearchPath();
    // Loads the ten start-up images now and registers (and pins) their sheets' frames.
    static void preLoadCommonGraphics();
    static void setupLocalization();
    static void setupEasyNDK();
    // Reads the install time, or stores the current time when the key is empty, 0 or not a number.
    static void configureGameInstallTime();
    // Registers the frames of the sheet named after the texture's file and pins each one, so a
    // purge of unused frames never drops the common frames. Nothing for a null texture or an
    // image without a sheet.
    static void imageLoadedCallback(engine::Texture* texture);
    // Reloads the common sheets in the background while a level loads (frames not pinned).
    static void preLoadLevelGraphics();

    // --- Version ------------------------------------------------------------------------
    // Whether something that needs app version `version` runs on this app ("APP_VERSION"): both
    // are three dot-separated numbers, compared from the left; equal versions are compatible. A
    // text from outside that breaks the form is logged with the broken rule and counts as
    // incompatible; the app's own version breaking it is a contract violation.
    static bool isVersionCompatible(const std::string& version);
    static std::string getVersion();

    // --- Install time -------------------------------------------------------------------
    // Seconds since the epoch; read or set by configureGameInstallTime on first use.
    static int64_t getGameInstallTime();
    // Whole days since the install time, truncated toward zero (negative after a clock set back).
    static int getDaysPassedFromInstallation();

    static void setWritablePath(const std::string& path);

    // --- Common settings ----------------------------------------------------------------
    static GameCommonSettings& getCommonSettings() { return getInstance()->m_gameCommonSettings; }
    static bool isFreeCoinsButtonNeeded();
    static bool isAchievementSystemEnabled();
    static bool isAchievementCompletePopupEnabled();
    static bool isForcedFreeSpinEnabled();
    static bool isRankSystemEnabled();
    static bool isAutoDownloadEnabled();
    // "UseFileServer", off while "FileServerPath" is empty.
    static bool useFileServer();
    static int getRankSystemSpinCountMax();
    static int getRankSystemSpinCountMin();
    static const std::string& getMoreGamesPath();
    static const std::string& getFBMessengerPath();
    static const std::string& getTermsAndConditionsPath();
    static const std::string& getPrivacyPolicyPath();
    // The start of every file-server URL; empty by default.
    static const std::string& getFileServerPath();
    static int getAndroidWatchDogTimer();
    // -1 until the settings set it; the transfer manager treats 0 or less as no limit.
    static int getMaxConcurrentTransfers();
    // The largest answer and download part the transfer manager accepts, in bytes.
    static int64_t getMaxResponseBytes();
    static int64_t getMaxDownloadBytes();

    void setMaxConcurrentTransfers(int maxTransfers) { m_gameCommonSettings.setMaxConcurrentTransfers(maxTransfers); }
    void setMaxResponseBytes(int64_t bytes) { m_gameCommonSettings.setMaxResponseBytes(bytes); }
    void setMaxDownloadBytes(int64_t bytes) { m_gameCommonSettings.setMaxDownloadBytes(bytes); }
    void setUseFileServer(bool on) { m_gameCommonSettings.setUseFileServer(on); }
    void setFileServerPath(const std::string& path) { m_gameCommonSettings.setFileServerPath(path); }
    void setFreeCoinsButtonNeeded(bool needed) { m_gameCommonSettings.setFreeCoinsButtonNeeded(needed); }

protected:
    friend class Singleton<CommonModule>;
    CommonModule() = default;

private:
    // Built from "APP_VERSION" on first use rather than at construction: the platform services
    // reach the settings before the configuration file is loaded.
    const VersionManager& versionManager();

    std::unique_ptr<VersionManager> m_versionManager;
    int64_t m_gameInstallTime = 0;  // 0 until configureGameInstallTime ran
    GameCommonSettings m_gameCommonSettings;
    std::vector<engine::SpriteFrame*> m_pinnedFrames;  // one reference each, given back on destruction
};
