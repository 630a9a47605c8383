#pragma once

#include <cstdint>
#include <string>

#include "engine/services/Value.h"
#include "services/config/iParseHandler.h"

// The server-controlled switches and links of the whole app, from the first row of the remote
// table "Settings": the copy cached under the writable path after the last fetch, else the copy
// shipped among the resources, then the fetched table once it arrives (cached, applied and
// announced with "MODULE_COMMON_SETTINGS_LOADED_EVENT"). Each document applies over the values
// already held, so a key some groups lack keeps its earlier value. A document without a usable
// row changes nothing. Main thread only.
class GameCommonSettings : public iParseHandler {
public:
    static constexpr const char* kTableName = "Settings";
    static constexpr const char* kFolder = "ModuleCommonFiles/";
    static constexpr const char* kLoadedEvent = "MODULE_COMMON_SETTINGS_LOADED_EVENT";
    static constexpr int kRowLimit = 100;
    // What the transfer manager accepts from outside unless "MaxResponseBytes" and
    // "MaxDownloadBytes" say otherwise: a table answer is kept in memory whole, a download part
    // is a level's archive on disk.
    static constexpr int64_t kDefaultMaxResponseBytes = int64_t{8} << 20;
    static constexpr int64_t kDefaultMaxDownloadBytes = int64_t{256} << 20;

    GameCommonSettings() = default;

    // Applies the cached or shipped table and asks for the remote one; true.
    bool initialize();
    void getCommonConfigFromParse();
    // The cached file when it exists and holds a row, else the shipped copy.
    void loadParseConfiguration(const std::string& name);
    // False, changing nothing, when the document has no usable "results"; true after applying
    // its first row.
    bool loadParseLocalConfiguration(const std::string& path);
    void parseDataRetrievedSuccess(const std::string& name, const engine::Value& value) override;
    // The values already loaded stay.
    void parseDataRetrievedFailed(const std::string& error) override;
    // Replaces the file at `path` (created with its folder) by the map as a plist; false when
    // it cannot be written, the earlier file then stays.
    static bool writeParseDataToDocument(const std::string& path, const engine::ValueMap& valueMap);
    // The first row of a table document, or null when "results" is missing, empty or its first
    // element is not a row.
    static const engine::ValueMap* firstRow(const engine::ValueMap& document);

    // The cached copy: writable path + "ModuleCommonFiles/" + name + ".plist".
    static std::string getCachedPath(const std::string& name);

    bool isFreeCoinsButtonNeeded() const { return m_freeCoins; }
    bool isAchievementSystemEnabled() const { return m_achievementSystem; }
    bool isAchievementCompletePopupEnabled() const { return m_achievementCompletePopup; }
    bool isForcedFreeSpinEnabled() const { return m_forceFreeSpin; }
    bool isRankSystemEnabled() const { return m_rankSystem; }
    bool isAutoDownloadEnabled() const { return m_autoDownload; }
    bool useFileServer() const { return m_useFileServer; }
    int getRankSystemSpinCountMax() const { return m_rankSystemSpinCountMax; }
    int getRankSystemSpinCountMin() const { return m_rankSystemSpinCountMin; }
    const std::string& getMoreGamesPath() const { return m_moreGamesPath; }
    const std::string& getFBMessengerPath() const { return m_fbMessengerPath; }
    const std::string& getTermsAndConditionsPath() const { return m_termsAndConditionsPath; }
    const std::string& getPrivacyPolicyPath() const { return m_privacyPolicyPath; }
    const std::string& getFileServerPath() const { return m_fileServerPath; }
    int getAndroidWatchDogTimer() const { return m_anrTimer; }
    int getMaxConcurrentTransfers() const { return m_maxConcurrentTransfers; }
    int64_t getMaxResponseBytes() const { return m_maxResponseBytes; }
    int64_t getMaxDownloadBytes() const { return m_maxDownloadBytes; }

    // Direct settings for the platform services' tests and the host.
    void setMaxConcurrentTransfers(int maxTransfers) { m_maxConcurrentTransfers = maxTransfers; }
    void setMaxResponseBytes(int64_t bytes) { m_maxResponseBytes = bytes; }
    void setMaxDownloadBytes(int64_t bytes) { m_maxDownloadBytes = bytes; }
    void setUseFileServer(bool on) { m_useFileServer = on; }
    void setFileServerPath(const std::string& path) { m_fileServerPath = path; }
    void setFreeCoinsButtonNeeded(bool needed) { m_freeCoins = needed; }

private:
    void applyFileServer(const engine::ValueMap& row);

    bool m_freeCoins = false;
    bool m_achievementSystem = false;
    bool m_achievementCompletePopup = false;
    bool m_forceFreeSpin = false;
    bool m_rankSystem = true;
    bool m_autoDownload = false;
    bool m_useFileServer = false;
    int m_rankSystemSpinCountMax = 10;
    int m_rankSystemSpinCountMin = 5;
    std::string m_moreGamesPath;
    std::string m_fbMessengerPath;
    std::string m_termsAndConditionsPath;
    std::string m_privacyPolicyPath;
    std::string m_fileServerPath;
    int m_anrTimer = 5000;
    int m_maxConcurrentTransfers = -1;
    int64_t m_maxResponseBytes = kDefaultMaxResponseBytes;
    int64_t m_maxDownloadBytes = kDefaultMaxDownloadBytes;
};
