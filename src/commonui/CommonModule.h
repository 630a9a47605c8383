#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// App-wide facts: the common settings the platform services read (how many HTTP transfers may
// run at once and where the configuration file server lives) and the install time. The settings
// loader sets the settings; until it has, the transfer limit is -1 (no limit) and the file server
// is off.
// Main thread only.
class CommonModule {
public:
    static CommonModule* getInstance();  // created on first use
    static void destroyInstance();

    // -1 until the settings set it; the transfer manager treats 0 or less as no limit.
    static int getMaxConcurrentTransfers();
    // "UseFileServer", forced off while "FileServerPath" is empty.
    static bool useFileServer();
    // The start of every file-server URL; empty by default.
    static std::string getFileServerPath();
    // Whether the lobby offers the free-coins button; off until the settings turn it on.
    static bool isFreeCoinsButtonNeeded();

    // When the game first started, in seconds since the epoch: read from "GAME_COMMON_INSTALL_TIME"
    // on first use, or taken from the clock and stored there when the key is empty, 0 or not a
    // number.
    static int64_t getGameInstallTime();
    // Whole days since the install time, truncated toward zero.
    static int getDaysPassedFromInstallation();

    // Whether something that needs app version `version` runs on this app ("APP_VERSION"): both
    // are three dot-separated numbers, compared from the left; equal versions are compatible. A
    // text from outside that breaks the form is logged with the broken rule and counts as
    // incompatible; the app's own version breaking it is a contract violation.
    static bool isVersionCompatible(const std::string& version);
    void configureGameInstallTime();

    void setMaxConcurrentTransfers(int maxTransfers) { m_maxConcurrentTransfers = maxTransfers; }
    void setUseFileServer(bool on) { m_useFileServer = on; }
    void setFileServerPath(const std::string& path) { m_fileServerPath = path; }
    void setFreeCoinsButtonNeeded(bool needed) { m_isFreeCoinsButtonNeeded = needed; }

private:
    CommonModule() = default;

    using VersionNumbers = std::array<int64_t, 3>;
    // The three numbers of "major.minor.patch"; nothing, with the broken rule in `error`, else.
    static std::optional<VersionNumbers> parseVersion(const std::string& text, std::string& error);

    int m_maxConcurrentTransfers = -1;
    bool m_useFileServer = false;
    std::string m_fileServerPath;
    bool m_isFreeCoinsButtonNeeded = false;
    int64_t m_gameInstallTime = 0;  // 0 until configureGameInstallTime ran
};
