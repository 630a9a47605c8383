#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdNetworkModels.h"
#include "ads/AdsLimitModel.h"
#include "ads/IAdListener.h"
#include "ads/IListening.h"
#include "core/Singleton.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/services/Value.h"
#include "services/config/iParseHandler.h"

class CommonLoadingLayer;
class IEngineDelegate;

namespace engine {
class EventListener;
class Node;
}  // namespace engine

// The one place through which the game shows ads. The ad networks live in the Java part; this
// side keeps, per kind of ad, the networks that may serve it in the order they are asked (the
// tables "Ads", "Videos", "OfferWalls", "Banners"), which of them hold an ad (the Java part's
// "setAdsCacheStatus"), and how often an ad may be offered ("AdLimit"). A show request covers
// the screen with a loading layer that gives up after 60 s; the Java part's answers reach the
// listeners on the next frame, every one of them, in arrival order.
class AdsHandler : public engine::Ref, public iParseHandler, public Singleton<AdsHandler>, private IListening<IAdListener> {
public:
    static constexpr const char* kLogTag = "AdsHandler";
    static constexpr const char* kJavaReceiver = "ndk-receiver-ads-module";
    static constexpr const char* kSelectorGroup = "AdsSelector";
    static constexpr const char* kJavaModuleClass = "com/modules/ads/ModuleAds";
    static constexpr const char* kAdsFailPopupName = "ADS_FAIL";
    static constexpr const char* kOffersRewardKey = "OFFERWALL_REWARD_USERDEFAULT_KEY";
    // Day counters: the prefix followed by CommonModuleUtils::getCurrentDateString().
    static constexpr const char* kRewardedVideoDayKey = "REWARDED_VIDEO_LOGGED_DATE_";
    static constexpr const char* kOfferWallDayKey = "OFFERWALL_LOGGED_DATE_";
    static constexpr const char* kPlacementAdsDayKey = "PLACEMENT_ADS_LOGGED_DATE_";
    // The tables, each cached as kConfigFilePrefix + name + ".plist" in the writable root and
    // shipped under "ModuleAdsResources/Configs".
    static constexpr const char* kConfigFilePrefix = "ModuleAdsConfiguration-";
    static constexpr const char* kInterstitialTable = "Ads";
    static constexpr const char* kVideoTable = "Videos";
    static constexpr const char* kOfferWallTable = "OfferWalls";
    static constexpr const char* kBannerTable = "Banners";
    static constexpr const char* kLimitTable = "AdLimit";
    // The limit types the checks ask for.
    static constexpr const char* kRewardedVideoLimit = "Rewarded Video";
    static constexpr const char* kOfferWallLimit = "Offer Wall";
    static constexpr const char* kPlacementAdsLimit = "Placement Ads";
    static constexpr const char* kBannerAdsLimit = "Banner Ads";
    static constexpr float kLoadingTimeoutSeconds = 60.0f;
    static constexpr int kTimeoutActionTag = 1;
    static constexpr int kTableRowLimit = 100;

    // --- Life cycle ----------------------------------------------------------------------------
    // The first call makes it and registers its bridge callbacks and session listener.
    static AdsHandler* getInstance();
    // Drops the listeners, the answers waiting for the next frame, the time-out and the loading
    // layer, so nothing of one launch reaches the next.
    static void destroyInstance();
    ~AdsHandler() override;
    virtual bool init();

    // Start-up, once: search paths, the tables (shipped or cached, then their remote copies),
    // the player's wallet, and the Java part's ads module.
    void initializeAds(const std::shared_ptr<IEngineDelegate>& engine);
    const std::shared_ptr<IEngineDelegate>& getEngineDelegate() const { return m_engineDelegate; }
    void setupJavaModule() const;

    // --- Network tables ---------------------------------------------------------------------
    void addSearchPath() const;
    void getAdsConfigFromParse();
    // The downloaded copy when it has "results", else the shipped one.
    void loadParseConfiguration(const std::string& tableName);
    bool loadLocalConfigurations(const std::string& tableName, const std::string& path);
    // A network table; false, nothing changed, without "results".
    bool loadParseLocalConfiguration(const std::string& tableName, const std::string& path);
    // The cache of a table in the writable root.
    static std::string cachedTablePath(const std::string& tableName);
    // Atomic: a failed write leaves the earlier cache whole.
    bool writeParseDataToDocument(const std::string& fileName, const engine::ValueMap& map) const;
    void parseDataRetrievedSuccess(const std::string& tableName, const engine::Value& value) override;
    void parseDataRetrievedFailed(const std::string& error) override;
    // The networks of a table, in the order they are asked (banners: table order). Unknown: empty.
    const std::vector<AdNetworkModels>& getNetworks(const std::string& tableName) const;

    // --- Fill --------------------------------------------------------------------------------
    // The Java part's snapshot of ready ads: a listed network it leaves out is not filled.
    void setAdsCacheStatus(engine::Node* node, const engine::Value& value);
    // "updateAdsCacheStatus" without parameters; the answer is "setAdsCacheStatus".
    void updateAdsCacheStatus() const;
    bool isInterstitialFill() const { return _hasFilledNetwork(m_interstitialNetworks); }
    bool isVideoAdFill() const { return _hasFilledNetwork(m_videoNetworks); }
    bool isOfferWallFill() const { return _hasFilledNetwork(m_offerWallNetworks); }
    bool isBannerFill() const { return _hasFilledNetwork(m_bannerNetworks); }
    static bool _hasFilledNetwork(const std::vector<AdNetworkModels>& list);

    // --- Showing ads -------------------------------------------------------------------------
    // The outcome arrives through the listeners; a request while another waits for its answer
    // is refused with onAdFailed(type, 0) on the next frame.
    void showVideoAd();
    void showInterstitialAd();
    void showOfferWall();
    // The size of the banner asked for, or (0, 0) when none is shown (paying player, too early
    // after installation, no network with a banner).
    engine::Size showBannerAd();
    // True when a hide request was sent.
    bool hideBannerAd() const;
    void registerListener(IAdListener* listener) { addListener(listener); }
    void unregisterListener(IAdListener* listener) { removeListener(listener); }
    // The listener calls of an outcome, at once (the answers of the Java part come through these
    // on the next frame).
    void notifyAdStarted(unsigned adType);
    void notifyAdClosed(unsigned adType, bool giveReward);
    void notifyAdFailed(unsigned adType, unsigned failSubevent);
    // Reports a failure of that kind as the Java part would, with reason 0.
    void forceAdFail(unsigned adType);
    // The ads-failed popup "ADS_FAIL" on the popup layer. Every `onClosed` runs exactly once:
    // when that popup closes (functions given while it is up too, in order), or at once when
    // none can be shown.
    void showAdsFailPopUp(std::function<void()> onClosed);
    static std::string getNameForAdType(unsigned adType);
    void stopSoundsBeforeAd();
    void startSoundsAfterAd();
    void addLoadingLayerWithTimer(float seconds);
    // `node` is the layer when its time-out removes it: the current request then fails.
    void removeLoadingLayer(engine::Node* node);
    CommonLoadingLayer* getLoadingLayer() const { return m_loadingLayer; }

    // --- Offer wall ----------------------------------------------------------------------------
    static int32_t getPendingOffersReward();
    static void clearPendingOffersReward();

    // --- Limits --------------------------------------------------------------------------------
    bool loadAdLimitConfiguration(const std::string& tableName, const std::string& path);
    const AdsLimitModel* getAdLimit(const std::string& type) const;
    void recordRewardedVideoForDayLimit();
    void recordOfferWallForDayLimit();
    void recordPlacementAdsForDayLimit();
    bool isRewardedVideoValidForDayLimit() const;
    bool isOfferWallValidForDayLimit() const;
    bool isPlacementAdsValidForDayLimit() const;
    bool isBannerAdsValidForDayToShow() const;
    void onAdsLimitSessionEndedEvent();

    // --- Java part callbacks ---------------------------------------------------------------
    void adStartedCallback(engine::Node* node, const engine::Value& value);
    void adClosedCallback(engine::Node* node, const engine::Value& value);
    void adFailedCallback(engine::Node* node, const engine::Value& value);
    void offerWallRewardReceivedCallback(engine::Node* node, const engine::Value& value);

protected:
    friend class Singleton<AdsHandler>;
    AdsHandler() = default;

private:
    enum class Report { Started, Closed, Failed, Refused };
    std::vector<AdNetworkModels>* networksOf(const std::string& tableName);
    void defer(Report kind, const engine::Value& value, const char* callback);
    void handleReports(float delta);
    void adStartedScheduledCallback(const engine::ValueMap& payload);
    void adClosedScheduledCallback(const engine::ValueMap& payload);
    void adFailedScheduledCallback(const engine::ValueMap& payload);
    // Common to the three show requests: refuses one while another waits.
    bool refuseWhileWaiting(unsigned adType);
    void sendShowRequest(const char* method, unsigned adType, const AdNetworkModels& network);
    static void recordForDayLimit(const char* dayKeyPrefix, int32_t& sessionCount);
    bool isWithinLimits(const char* type, int32_t sessionCount, const char* dayKeyPrefix) const;
    static bool installedForDays(int32_t days);
    engine::Node* popupLayer() const;

    std::shared_ptr<IEngineDelegate> m_engineDelegate;
    unsigned m_currentAdType = IAdListener::VIDEO;
    std::vector<AdNetworkModels> m_interstitialNetworks;
    std::vector<AdNetworkModels> m_videoNetworks;
    std::vector<AdNetworkModels> m_offerWallNetworks;
    std::vector<AdNetworkModels> m_bannerNetworks;
    std::map<std::string, AdsLimitModel> m_adLimits;
    int32_t m_sessionOfferWalls = 0;
    int32_t m_sessionVideos = 0;
    int32_t m_sessionPlacementAds = 0;
    // Answers waiting for the next frame, in arrival order.
    std::deque<std::pair<Report, engine::ValueMap>> m_reports;
    // After a time-out, answers to the abandoned request are dropped until the next request.
    bool m_droppingLateAnswers = false;
    bool m_soundsPaused = false;
    CommonLoadingLayer* m_loadingLayer = nullptr;  // retained while on screen
    engine::EventListener* m_sessionEndedListener = nullptr;
    // The functions the ads-failed popup on screen runs when it closes; shared with that popup.
    std::shared_ptr<std::vector<std::function<void()>>> m_failPopupWaiters;
    engine::RefPtr<engine::Node> m_failPopup;  // the last one shown, to tell it from another node of its name
};
