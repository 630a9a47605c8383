#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/services/Value.h"
#include "services/http/IHttpRequestHandlerDelegate.h"

namespace engine {
class CustomEvent;
class EventListener;
}  // namespace engine

// The list of our other games that the lobby promotes, and whether the promotion is on. It starts
// from the configuration cached in the writable path, or the one shipped among the resources, and
// once the common settings name a download location it fetches a fresh configuration and an archive
// of icons and banners into "ModuleInstallationDetection/". A fresh configuration is announced with
// kConfigurationUpdatedEvent so that the more-games list rebuilds itself at its next refresh.
//
// Both downloads are outside input: a configuration counts only as a dictionary with "list" and
// "showMoreGames" and is checked before it replaces the cache (atomically), and an archive entry is
// written only when its name stays inside the output folder. The two downloads share three retries
// per run. Each transfer in flight holds a reference, so an answer never reaches a freed manager;
// once stop() has run, answers are dropped.
class InstallationDetectionManager : public engine::Ref, public IHttpRequestHandlerDelegate {
public:
    static constexpr const char* kConfigurationUpdatedEvent = "CONFIGURATION_UPDATED";
    static constexpr const char* kOutputFolder = "ModuleInstallationDetection/";
    static constexpr const char* kResourcesTag = "levelIcons";
    static constexpr const char* kConfigurationTag = "appConfiguration";
    // The members of one game record.
    static constexpr const char* kGameNameKey = "kGameName";
    static constexpr const char* kGameUrlSchemeKey = "kGameUrlScheme";
    static constexpr const char* kGameStoreUrlKey = "kGameStoreUrl";
    static constexpr const char* kGameIconFileKey = "kGameIconFile";
    static constexpr const char* kGameBannerFileKey = "kGameBannerFile";
    static constexpr const char* kGameBannerTimeoutKey = "kGameBannerTimeout";
    static constexpr const char* kGameSortOrderKey = "kGameSortOrder";
    static constexpr const char* kMoreGameKey = "kMoreGame";

    static constexpr int kMaxRetries = 3;          // both downloads together, for the whole run
    static constexpr float kRetryDelay = 5.0f;     // seconds before the archive is asked for again
    static constexpr int kConnectTimeout = 300;    // seconds

    static InstallationDetectionManager* create();

    // --- Life cycle ---------------------------------------------------------------------------
    // Reads the cached or shipped configuration and waits for the common settings.
    void initialize();
    // No more downloads, retries or events; answers still on their way are dropped.
    void stop();

    // --- Configuration ------------------------------------------------------------------------
    // Reads one configuration file; when it counts, it replaces the games list and the flag.
    bool updateData(const std::string& path);
    const engine::ValueVector& getGamesData() const { return m_gamesData; }
    bool shouldShowMoreGames() const { return m_showMoreGames; }
    const std::string& getConfigurationFileName() const { return m_configurationFileName; }

    // --- Downloads ----------------------------------------------------------------------------
    void moduleCommonSettingsLoaded(engine::CustomEvent* event);
    void downloadLevelIcons();
    void downloadAllAppsConfiguration();
    void downloadResourcesCompleted(CHttpRequestHandler* handler);
    void downloadConfigCompleted(CHttpRequestHandler* handler);
    void performRetry();
    void retryDownloadConfigurations(float dt);
    int getRetryCount() const { return m_retryCount; }
    const std::string& getConfigurationUrl() const { return m_configurationUrl; }
    const std::string& getResourcesUrl() const { return m_resourcesUrl; }

    void onFinishReceiveResponse(CHttpRequestHandler* handler) override;
    void onFailResponse(CHttpRequestHandler* handler) override;
    // Shutdown took the transfer manager first: the references of the dropped transfers go.
    void onTransferManagerGone() override;

    InstallationDetectionManager(const InstallationDetectionManager&) = delete;
    InstallationDetectionManager& operator=(const InstallationDetectionManager&) = delete;

private:
    InstallationDetectionManager();
    ~InstallationDetectionManager() override;

    // A dictionary with both members replaces the list and the flag; anything else is refused.
    bool applyConfiguration(const engine::Value& document, const std::string& source);
    void startDownload(const std::string& url, const char* tag);
    void handleResponse(CHttpRequestHandler* handler);
    // One answered transfer lets go of its reference; may free this object, so it comes last.
    void transferEnded();
    std::string outputFolder() const;

    engine::ValueVector m_gamesData;
    int m_retryCount = 0;
    bool m_showMoreGames = false;
    std::string m_configurationFileName;
    std::string m_configurationUrl;
    std::string m_resourcesUrl;

    engine::EventListener* m_settingsListener = nullptr;
    int m_transfersInFlight = 0;
    bool m_stopped = false;
    HttpSelfOwnership m_selfOwnership{this};
};
