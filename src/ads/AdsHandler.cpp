/*
 * Chooses an ad network for each request, asks the Java part to show the ad and tells the
 * listeners how it went. Network lists come from local tables, later replaced by remote ones, and
 * setAdsCacheStatus marks which networks have an ad ready. A show request puts up a loading layer
 * with a time-out; the Java part's answers, and failures made up here, are queued in m_reports and
 * handed to listeners by handleReports from the scheduler. m_loadingLayer marks an open request,
 * so one is handled at a time, and m_droppingLateAnswers discards answers that come after a
 * time-out.
 */
#include "ads/AdsHandler.h"
#include "ads/ModuleTable.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "commonui/CommonLoadingLayer.h"
#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "commonui/SoundsHandler.h"
#include "commonui/ViewManager.h"
#include "core/EventNames.h"
#include "core/IEngineDelegate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/ContextLogManager.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ParseHandler.h"

namespace {

// The scheduler key of the one pending handleReports pass: defer looks it up before scheduling,
// and destroyInstance removes the pass by it.
constexpr const char* kReportsKey = "AdsHandler.reports";
constexpr const char* kAdWatchedEvent = "adWatched";
constexpr const char* kNetworkParam = "network";
constexpr const char* kAdTypeField = "adType";
constexpr const char* kGiveRewardField = "giveReward";
constexpr const char* kFailEventField = "failEvent";
constexpr const char* kRewardField = "reward";
constexpr const char* kCachedField = "cached";
constexpr const char* kWidthField = "width";
constexpr const char* kHeightField = "height";
constexpr const char* kAdMobBannerField = "AdMobBanner";
constexpr const char* kFacebookAdBannerField = "FacebookAdBanner";

// The cache-status key of each network the Java part reports, per kind; other names are loaded
// but never filled.
const std::map<std::string, std::string> kInterstitialFillKeys = {
    {"admob", "AdMobInterstitial"},         {"fyber", "FyberInterstitial"},
    {"nativex", "NativeXInterstitial"},     {"applovin", "AppLovinInterstitial"},
    {"chartboost", "ChartboostInterstitial"}, {"facebookad", "FacebookAdInterstitial"}};
const std::map<std::string, std::string> kVideoFillKeys = {
    {"admob", "AdMobVideo"},       {"fyber", "FyberVideo"},         {"vungle", "VungleVideo"},
    {"applovin", "AppLovinVideo"}, {"adcolony", "AdColonyVideo"},   {"unityads", "UnityAdsVideo"},
    {"chartboost", "ChartboostVideo"}, {"facebookad", "FacebookAdVideo"}};
const std::map<std::string, std::string> kOfferWallFillKeys = {{"fyber", "FyberOfferWall"},
                                                               {"nativex", "NativeXOfferWall"}};
const std::map<std::string, std::string> kBannerFillKeys = {{"admob", kAdMobBannerField},
                                                            {"facebookad", kFacebookAdBannerField}};

// getNetworks returns a reference, so the list for an unknown table has to outlive the call.
const std::vector<AdNetworkModels> kNoNetworks;

// A missing member and one that is not a number both read as 0.
float floatOf(const engine::ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() && found->second.isNumber() ? found->second.asFloat() : 0.0f;
}

int intOf(const engine::ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() ? found->second.asInt() : 0;
}

unsigned unsignedOf(const engine::ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() && found->second.isNumber() ? found->second.asUnsignedInt() : 0u;
}

// List order decides the choice: a filled network further up wins over one below it. The pointer
// refers into the list, so it must not be kept across a reload of the table.
const AdNetworkModels* firstFilled(const std::vector<AdNetworkModels>& list) {
    const auto found = std::find_if(list.begin(), list.end(), [](const AdNetworkModels& n) { return n.m_filled; });
    return found != list.end() ? &*found : nullptr;
}

engine::Value networkParams(const std::string& name) {
    // Names from the tables reach the bridge only as a value the JSON writer escapes.
    return engine::Value(engine::ValueMap{{kNetworkParam, engine::Value(name)}});
}

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// The names used in the analytics event. They differ from getNameForAdType on purpose-relevant
// points: "Offer Wall" is spelled with a capital W, and an unknown type gives "" instead of
// "Video".
std::string adWatchedTypeName(unsigned adType) {
    switch (adType) {
        case IAdListener::VIDEO: return "Video";
        case IAdListener::INTERSTITIAL: return "Interstitial";
        case IAdListener::OFFER_WALL: return "Offer Wall";
        case IAdListener::BANNER: return "Banner";
        default: return "";
    }
}

// Tells whole-number types from the rest, so that a reward such as 2.5 or the text "5" is not
// taken as a count of coins.
bool isIntegral(const engine::Value& value) {
    using Type = engine::Value::Type;
    const Type type = value.getType();
    return type == Type::Byte || type == Type::Integer || type == Type::Unsigned || type == Type::Int64;
}

}  // namespace

// --- Life cycle -----------------------------------------------------------------------------------

AdsHandler* AdsHandler::getInstance() {
    // init runs once, right after creation; later calls find the instance and skip it.
    if (!hasInstance()) {
        createInstance()->init();
    }
    return existingInstance();
}

void AdsHandler::destroyInstance() {
    // Everything that could still call into the handler is taken away before the object goes: the
    // selectors, the scheduled pass and the session listener all hold a plain pointer to it.
    if (AdsHandler* handler = existingInstance()) {
        NDKHelper::removeSelectorsInGroup(kSelectorGroup);
        if (engine::Director* director = engine::Director::getInstance()) {
            director->getScheduler()->unschedule(kReportsKey, handler);
            if (handler->m_sessionEndedListener != nullptr) {
                director->getEventDispatcher()->removeEventListener(handler->m_sessionEndedListener);
            }
        }
        handler->m_sessionEndedListener = nullptr;
        // Reports still queued are dropped unheard. The null argument to removeLoadingLayer below
        // says that this is no time-out; otherwise it would queue a failure and schedule a new
        // pass on a handler about to be destroyed.
        handler->m_reports.clear();
        handler->removeAllListeners();
        handler->removeLoadingLayer(nullptr);
    }
    Singleton<AdsHandler>::destroyInstance();
}

AdsHandler::~AdsHandler() {
    // Gives back the reference taken in addLoadingLayerWithTimer, unless removeLoadingLayer has
    // already done so.
    if (m_loadingLayer != nullptr) {
        m_loadingLayer->removeFromParent();
        m_loadingLayer->release();
    }
}

bool AdsHandler::init() {
    // Pairs each message name with the method that handles it. The table is local to init, so the
    // lambda below copies the method pointer instead of referring to the entry.
    const struct {
        const char* name;
        void (AdsHandler::*callback)(engine::Node*, const engine::Value&);
    } callbacks[] = {{"adStartedCallback", &AdsHandler::adStartedCallback},
                     {"adClosedCallback", &AdsHandler::adClosedCallback},
                     {"adFailedCallback", &AdsHandler::adFailedCallback},
                     {"offerWallRewardReceivedCallback", &AdsHandler::offerWallRewardReceivedCallback},
                     {"setAdsCacheStatus", &AdsHandler::setAdsCacheStatus}};
    for (const auto& entry : callbacks) {
        NDKHelper::addSelector(
            kSelectorGroup, entry.name,
            [this, callback = entry.callback](engine::Node* node, engine::Value value) { (this->*callback)(node, value); },
            nullptr);
    }
    m_sessionEndedListener = engine::CustomEventListener::create(
        EventNames::ADS_LIMIT_SESSION_ENDED, [this](engine::CustomEvent*) { onAdsLimitSessionEndedEvent(); });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_sessionEndedListener, 1);
    return true;
}

void AdsHandler::initializeAds(const std::shared_ptr<IEngineDelegate>& engine) {
    // The order matters. The search paths come first because the shipped tables are looked up by
    // bare file name. The tables come before the Java module starts, because a cache status can
    // only mark networks that are already in the lists.
    addSearchPath();
    getAdsConfigFromParse();
    m_engineDelegate = engine;
    setupJavaModule();
}

void AdsHandler::setupJavaModule() const {
    // A failed start is only logged; the tables stay loaded.
    if (!CommonModuleUtils::setupJavaModule(kJavaModuleClass, "initialize", false)) {
        engine::log(engine::LogLevel::Warn, kLogTag, "the Java ads module could not be started");
    }
}

// --- Network tables -----------------------------------------------------------------------------

void AdsHandler::addSearchPath() const {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath("ModuleAdsResources");
    files->addSearchPath("ModuleAdsResources/Configs");
}

void AdsHandler::getAdsConfigFromParse() {
    const char* tables[] = {kInterstitialTable, kVideoTable, kOfferWallTable, kBannerTable, kLimitTable};
    // Two passes, so that every table has its local content before the first remote answer is
    // asked for.
    for (const char* table : tables) {
        loadParseConfiguration(table);
    }
    for (const char* table : tables) {
        ParseHandler::getParseClassData(table, this, kTableRowLimit);
    }
}

std::string AdsHandler::cachedTablePath(const std::string& tableName) {
    return engine::FileUtils::getInstance()->getWritablePath() + kConfigFilePrefix + tableName + ".plist";
}

void AdsHandler::loadParseConfiguration(const std::string& tableName) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string cached = cachedTablePath(tableName);
    // The saved remote answer wins over the shipped table, and one that exists but cannot be used
    // falls through to the shipped one. If neither loads, a network list keeps what it held, since
    // loadParseLocalConfiguration gives up before clearing it.
    if (files->fileExists(cached) && loadLocalConfigurations(tableName, cached)) {
        return;
    }
    const std::string shipped = kConfigFilePrefix + tableName + ".plist";
    if (!files->fileExists(shipped) || !loadLocalConfigurations(tableName, shipped)) {
        engine::log(engine::LogLevel::Warn, kLogTag, "no usable %s table", tableName.c_str());
    }
}

bool AdsHandler::loadLocalConfigurations(const std::string& tableName, const std::string& path) {
    // The limit table fills no network list, so it has a loader of its own.
    return tableName == kLimitTable ? loadAdLimitConfiguration(tableName, path)
                                    : loadParseLocalConfiguration(tableName, path);
}

std::vector<AdNetworkModels>* AdsHandler::networksOf(const std::string& tableName) {
    if (tableName == kInterstitialTable) return &m_interstitialNetworks;
    if (tableName == kVideoTable) return &m_videoNetworks;
    if (tableName == kOfferWallTable) return &m_offerWallNetworks;
    if (tableName == kBannerTable) return &m_bannerNetworks;
    // Null also for the limit table, which is known but has no network list;
    // parseDataRetrievedSuccess therefore tests for that one separately.
    return nullptr;
}

const std::vector<AdNetworkModels>& AdsHandler::getNetworks(const std::string& tableName) const {
    // The cast only serves to share the lookup: networksOf picks an address and changes nothing,
    // and the list is returned as const.
    const std::vector<AdNetworkModels>* list = const_cast<AdsHandler*>(this)->networksOf(tableName);
    return list != nullptr ? *list : kNoNetworks;
}

bool AdsHandler::loadParseLocalConfiguration(const std::string& tableName, const std::string& path) {
    std::vector<AdNetworkModels>* list = networksOf(tableName);
    const engine::ValueMap document = engine::FileUtils::getInstance()->readValueMap(path);
    const auto results = document.find(ParseHandler::kResultsKey);
    // Checked before the list is cleared, so an unusable document leaves the list in use as it
    // was.
    if (list == nullptr || results == document.end()) {
        return false;
    }
    // The rows are built anew and start unfilled, so after a reload no network of this kind counts
    // as ready until the next setAdsCacheStatus.
    list->clear();
    for (const engine::Value& entry : results->second.asValueVector()) {
        if (!entry.isMap()) {
            engine::log(engine::LogLevel::Warn, kLogTag, "a row of %s that is not a dictionary is skipped",
                        tableName.c_str());
            continue;
        }
        const engine::ValueMap& row = entry.asValueMap();
        int32_t priority = intOf(row, "all");
        // An "Android" entry replaces "all" whenever it is present, even when it is 0. With "all"
        // 2 and "Android" 0 the network is off; with "all" 0 and "Android" 3 it takes part with
        // priority 3.
        if (row.count("Android") != 0) {
            priority = intOf(row, "Android");
        }
        // Priority 0 switches the network off for this kind.
        if (priority == 0) {
            continue;
        }
        AdNetworkModels network;
        // Lower-cased because the fill-key maps and setAdsCacheStatus compare names exactly.
        network.m_name = CommonModuleUtils::toLower(ModuleTable::textOf(row, "Network"));
        network.m_priority = priority;
        list->push_back(network);
    }
    // Banners are shown in table order; the others are asked smallest priority first.
    if (list != &m_bannerNetworks) {
        // A stable sort keeps table order among equal priorities: A with 3, B with 1 and C with 1
        // become B, C, A.
        std::stable_sort(list->begin(), list->end(),
                         [](const AdNetworkModels& a, const AdNetworkModels& b) { return a.m_priority < b.m_priority; });
    }
    return true;
}

bool AdsHandler::writeParseDataToDocument(const std::string& fileName, const engine::ValueMap& map) const {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    ContextLogManager::getInstance()->postWriteToFileLogs(fileName);
    if (!files->writeValueMap(map, files->getWritablePath() + fileName)) {
        engine::log(engine::LogLevel::Error, kLogTag, "could not write %s", fileName.c_str());
        return false;
    }
    return true;
}

void AdsHandler::parseDataRetrievedSuccess(const std::string& tableName, const engine::Value& value) {
    // Both tests are needed, because networksOf gives null for the limit table too.
    if (networksOf(tableName) == nullptr && tableName != kLimitTable) {
        engine::log(engine::LogLevel::Warn, kLogTag, "an answer for the unknown table %s is ignored",
                    tableName.c_str());
        return;
    }
    // The table in use stays as it is when the answer is no table.
    if (!value.isMap() || value.asValueMap().count(ParseHandler::kResultsKey) == 0) {
        engine::log(engine::LogLevel::Error, kLogTag, "remote %s table refused: no \"results\"", tableName.c_str());
        return;
    }
    // The answer is not used directly. It is saved under the name cachedTablePath builds and then
    // loaded from there, so this run and the next start read it the same way. If saving fails, the
    // table in use stays.
    if (writeParseDataToDocument(kConfigFilePrefix + tableName + ".plist", value.asValueMap())) {
        loadParseConfiguration(tableName);
    }
}

void AdsHandler::parseDataRetrievedFailed(const std::string& /*error*/) {
    // The copy already loaded stays in effect; no retry in this run.
}

// --- Fill ----------------------------------------------------------------------------------------

bool AdsHandler::_hasFilledNetwork(const std::vector<AdNetworkModels>& list) { return firstFilled(list) != nullptr; }

void AdsHandler::setAdsCacheStatus(engine::Node* /*node*/, const engine::Value& value) {
    if (!value.isMap()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "a cache status that is not a dictionary is ignored");
        return;
    }
    const engine::ValueMap& status = value.asValueMap();
    const struct {
        std::vector<AdNetworkModels>* list;
        const std::map<std::string, std::string>* keys;
    } kinds[] = {{&m_interstitialNetworks, &kInterstitialFillKeys},
                 {&m_videoNetworks, &kVideoFillKeys},
                 {&m_offerWallNetworks, &kOfferWallFillKeys}};
    for (const auto& kind : kinds) {
        // Goes through the loaded networks rather than the status, so status entries for networks
        // that are in no table have no effect.
        for (AdNetworkModels& network : *kind.list) {
            const auto key = kind.keys->find(network.m_name);
            // A network without a key here keeps the flag it has, which is the false it was
            // created with.
            if (key != kind.keys->end()) {
                network.m_filled = ModuleTable::flagOf(status, key->second.c_str());
            }
        }
    }
    // Banners are handled apart because their status entry is a dictionary of its own, with a flag
    // and a size, where the other kinds have a plain flag.
    for (AdNetworkModels& network : m_bannerNetworks) {
        const auto key = kBannerFillKeys.find(network.m_name);
        if (key == kBannerFillKeys.end()) {
            continue;
        }
        const auto found = status.find(key->second);
        // A network that the status leaves out reads as an empty dictionary, so its size goes back
        // to 0 by 0 instead of keeping an old value.
        const engine::ValueMap& banner = found != status.end() ? found->second.asValueMap() : engine::ValueMap();
        network.m_filled = ModuleTable::flagOf(banner, kCachedField);
        network.m_size = engine::Size(floatOf(banner, kWidthField), floatOf(banner, kHeightField));
    }
}

void AdsHandler::updateAdsCacheStatus() const {
    sendMessageWithParams("updateAdsCacheStatus", engine::Value(), kJavaReceiver);
}

// --- Showing ads ---------------------------------------------------------------------------------

engine::Node* AdsHandler::popupLayer() const {
    // Null until initializeAds has stored a delegate; both callers go on without a layer then.
    return m_engineDelegate ? m_engineDelegate->getPopupLayer() : nullptr;
}

// Called first by the video, interstitial and offer-wall methods, which stop when it returns true.
// The loading layer is the sign of an open request, so a request that went out without a layer
// does not hold up the next one.
bool AdsHandler::refuseWhileWaiting(unsigned adType) {
    // A layer that is not running has left the screen, and its time-out action no longer advances;
    // left in place it would block every later request.
    if (m_loadingLayer != nullptr && !m_loadingLayer->isRunning()) {
        // Its screen went away with its time-out: that request will not be answered here.
        removeLoadingLayer(nullptr);
        // The sounds were paused along with that layer, and no answer is left that would resume
        // them.
        startSoundsAfterAd();
    }
    if (m_loadingLayer == nullptr) {
        m_droppingLateAnswers = false;  // a new request: its answers count again
        return false;
    }
    // One request at a time: a second layer would orphan the first one.
    engine::log(engine::LogLevel::Info, kLogTag, "%s refused: another ad is on its way",
                getNameForAdType(adType).c_str());
    // Refused is a kind of its own because it must only notify. Handling it as Failed would remove
    // the loading layer and resume the sounds of the request that is still open.
    m_reports.emplace_back(Report::Refused, engine::ValueMap{{kAdTypeField, engine::Value(adType)},
                                                             {kFailEventField, engine::Value(0u)}});
    // The report is queued already; the null callback name makes defer do nothing but schedule the
    // pass.
    defer(Report::Refused, engine::Value(), nullptr);
    return true;
}

void AdsHandler::sendShowRequest(const char* method, unsigned adType, const AdNetworkModels& network) {
    sendMessageWithParams(method, networkParams(network.m_name), kJavaReceiver);
    // Before the app goes to the background for the ad: not the end of a session.
    bool fromAd = true;
    // The flag is a local passed by address, so listeners have to read it during the dispatch. An
    // offer wall passes null instead.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        EventNames::MANAGED_BACKGROUND_TASK_STARTED, adType == IAdListener::OFFER_WALL ? nullptr : &fromAd);
}

void AdsHandler::showVideoAd() {
    if (refuseWhileWaiting(IAdListener::VIDEO)) {
        return;
    }
    m_currentAdType = IAdListener::VIDEO;
    // The layer goes up before a network is looked for. If none is filled, the queued failure
    // takes it down again in adFailedScheduledCallback, the same way as a failure reported by
    // Java.
    addLoadingLayerWithTimer(kLoadingTimeoutSeconds);
    // Searched here rather than with firstFilled, whose result is const: the row's flag is cleared
    // below.
    auto network = std::find_if(m_videoNetworks.begin(), m_videoNetworks.end(),
                                [](const AdNetworkModels& n) { return n.m_filled; });
    if (network == m_videoNetworks.end()) {
        forceAdFail(IAdListener::VIDEO);
        return;
    }
    AnalyticsHandler::postCrashlyticsCustomLog(
        CommonModuleUtils::getStdStringWithFormat("VideoAd is shown from %s network", network->m_name.c_str()));
    network->m_filled = false;  // that ad is used up
    sendShowRequest("showVideoAd", IAdListener::VIDEO, *network);
}

void AdsHandler::showInterstitialAd() {
    if (refuseWhileWaiting(IAdListener::INTERSTITIAL)) {
        return;
    }
    m_currentAdType = IAdListener::INTERSTITIAL;
    addLoadingLayerWithTimer(kLoadingTimeoutSeconds);
    const AdNetworkModels* network = firstFilled(m_interstitialNetworks);
    if (network == nullptr) {
        forceAdFail(IAdListener::INTERSTITIAL);
        return;
    }
    AnalyticsHandler::postCrashlyticsCustomLog(
        CommonModuleUtils::getStdStringWithFormat("InterstitialAd is shown from %s network", network->m_name.c_str()));
    // Unlike for a video, the row stays marked as filled until the next cache status says
    // otherwise.
    sendShowRequest("showInterstitialAd", IAdListener::INTERSTITIAL, *network);
}

void AdsHandler::showOfferWall() {
    if (refuseWhileWaiting(IAdListener::OFFER_WALL)) {
        return;
    }
    m_currentAdType = IAdListener::OFFER_WALL;
    // Looked up before the loading layer is added, so an offer wall that no network can fill shows
    // no layer and pauses no sounds.
    const AdNetworkModels* network = firstFilled(m_offerWallNetworks);
    if (network == nullptr) {
        forceAdFail(IAdListener::OFFER_WALL);
        return;
    }
    addLoadingLayerWithTimer(kLoadingTimeoutSeconds);
    sendShowRequest("showOfferWall", IAdListener::OFFER_WALL, *network);
}

// A banner takes neither the loading layer nor the one-request check, so it can be asked for while
// another ad is on its way. The size returned is the one from the last cache status, and 0 by 0 is
// returned when nothing was asked for.
engine::Size AdsHandler::showBannerAd() {
    // Without a delegate the player counts as not paying.
    if ((m_engineDelegate && m_engineDelegate->isPayingUser()) || !isBannerAdsValidForDayToShow()) {
        return engine::Size(0, 0);
    }
    const AdNetworkModels* network = firstFilled(m_bannerNetworks);
    if (network == nullptr) {
        return engine::Size(0, 0);
    }
    sendMessageWithParams("showBannerAd", networkParams(network->m_name), kJavaReceiver);
    return network->m_size;
}

bool AdsHandler::hideBannerAd() const {
    const AdNetworkModels* network = firstFilled(m_bannerNetworks);
    if (network == nullptr) {
        return false;
    }
    sendMessageWithParams("hideBannerAd", networkParams(network->m_name), kJavaReceiver);
    return true;
}

void AdsHandler::notifyAdStarted(unsigned adType) {
    for_each_listener([adType](IAdListener* listener) { listener->onAdStarted(adType); });
}

void AdsHandler::notifyAdClosed(unsigned adType, bool giveReward) {
    // Built once outside the loop and captured by reference, which holds because the listeners are
    // called before this method returns.
    const std::string line = "AdsHandler::AdClosedCallback::" + getNameForAdType(adType) +
                             (giveReward ? "::Completed" : "::Not Completed");
    for_each_listener([&](IAdListener* listener) {
        listener->onAdClosed(adType, giveReward);
        AnalyticsHandler::postCrashlyticsCustomLog(line);
    });
}

void AdsHandler::notifyAdFailed(unsigned adType, unsigned failSubevent) {
    for_each_listener([=](IAdListener* listener) { listener->onAdFailed(adType, failSubevent); });
}

// Makes up the failure that Java did not send. It goes straight into m_reports, because
// removeLoadingLayer sets m_droppingLateAnswers just before calling here and defer would drop it
// as a late answer.
void AdsHandler::forceAdFail(unsigned adType) {
    AnalyticsHandler::postCrashlyticsCustomLog("AdsHandler::forceAdFail");
    m_reports.emplace_back(Report::Failed, engine::ValueMap{{kAdTypeField, engine::Value(adType)},
                                                            {kFailEventField, engine::Value(0u)}});
    defer(Report::Failed, engine::Value(), nullptr);
}

std::string AdsHandler::getNameForAdType(unsigned adType) {
    switch (adType) {
        case IAdListener::INTERSTITIAL: return "Interstitial";
        case IAdListener::OFFER_WALL: return "Offer wall";
        case IAdListener::BANNER: return "Banner";
        // Any unknown number is named "Video" as well.
        default: return "Video";
    }
}

void AdsHandler::stopSoundsBeforeAd() {
    SoundsHandler::pauseAll();
    // Remembers that the pause came from here, so that startSoundsAfterAd does nothing when no ad
    // paused the sounds.
    m_soundsPaused = true;
}

void AdsHandler::startSoundsAfterAd() {
    // Only what the ad paused is resumed.
    if (m_soundsPaused) {
        m_soundsPaused = false;
        SoundsHandler::resumeAll();
    }
}

void AdsHandler::addLoadingLayerWithTimer(float seconds) {
    engine::Node* parent = popupLayer();
    // Without a layer there is also no time-out and no pause of the sounds; the request then ends
    // with the answer of the Java part.
    if (parent == nullptr) {
        engine::log(engine::LogLevel::Info, kLogTag, "no popup layer: the ad is asked for without a loading layer");
        return;
    }
    CommonLoadingLayer* layer = CommonModuleUtils::getAnswerWaitingLayer();  // the ad is on its way
    if (layer == nullptr) {
        return;
    }
    // Done once the layer is certain, because removing the layer goes together with resuming the
    // sounds.
    stopSoundsBeforeAd();
    parent->addChild(layer);
    // The handler's own reference: if the parent is torn down with its screen, m_loadingLayer
    // still points to a live object and refuseWhileWaiting can ask whether it is running.
    layer->retain();
    m_loadingLayer = layer;
    // Passing the layer, and not null, is what tells removeLoadingLayer that the time ran out.
    engine::Action* timeout = engine::Sequence::create(
        engine::Delay::create(seconds), engine::CallFunction::create([this, layer] { removeLoadingLayer(layer); }));
    // The tag lets adStartedScheduledCallback stop this action and leave the layer's others
    // running.
    timeout->setTag(kTimeoutActionTag);
    layer->runAction(timeout);
}

// The argument is only a signal and is not used as a node: null means that the request is over,
// anything else that it timed out.
void AdsHandler::removeLoadingLayer(engine::Node* node) {
    if (m_loadingLayer == nullptr) {
        return;
    }
    CommonLoadingLayer* layer = m_loadingLayer;
    // Cleared before the layer is touched, so a nested call returns at once and the reference is
    // released a single time.
    m_loadingLayer = nullptr;
    layer->stopAllActions();
    layer->removeFromParent();
    layer->release();
    if (node != nullptr) {
        // No answer in time: whatever the Java part says later about this request is stale.
        m_droppingLateAnswers = true;
        // Its report reaches adFailedScheduledCallback, which finds no layer any more but still
        // resumes the sounds and tells the listeners.
        forceAdFail(m_currentAdType);
    }
}

// The callback may be empty. Otherwise it runs when the popup's button is pressed, or at once when
// there is no popup that could report back.
void AdsHandler::showAdsFailPopUp(std::function<void()> onClosed) {
    engine::Node* layer = popupLayer();
    if (layer == nullptr) {
        layer = ViewManager::findPopupLayer();
    }
    engine::Node* up = layer != nullptr ? layer->getChildByName(kAdsFailPopupName) : nullptr;
    // The name alone proves nothing, since another popup may carry it; the pointer comparison
    // shows that it is the one whose button callback was set below.
    if (up != nullptr && up == m_failPopup.get() && m_failPopupWaiters != nullptr) {
        // Ours is up already: this caller goes on when it closes, after the earlier ones.
        if (onClosed) {
            m_failPopupWaiters->push_back(std::move(onClosed));
        }
        return;
    }
    // One of that name that is not ours cannot tell us when it closes: no second one either.
    NormalPopup* popup = layer != nullptr && up == nullptr ? PopupFactory::createAdsFailedPopUp(layer) : nullptr;
    if (popup == nullptr) {
        // Nothing on screen that could call back: the caller goes on at once.
        if (onClosed) {
            onClosed();
        }
        return;
    }
    popup->setName(kAdsFailPopupName);
    // Shared between the handler and the popup's callback. The callback captures the list and not
    // the handler, so it still works if the handler is destroyed while the popup is up.
    auto waiters = std::make_shared<std::vector<std::function<void()>>>();
    if (onClosed) {
        waiters->push_back(std::move(onClosed));
    }
    m_failPopupWaiters = waiters;
    m_failPopup = popup;
    popup->m_pressedButtonCallback = [waiters](NormalPopup::PressedButtonType) {
        // Taken out before anything is called, so a callback that adds a waiter does not change
        // the list being walked, and a second press does not repeat the calls.
        const std::vector<std::function<void()>> calls = std::move(*waiters);
        waiters->clear();
        for (const auto& call : calls) {
            call();
        }
    };
}

// --- Java part callbacks -----------------------------------------------------------------------

void AdsHandler::defer(Report kind, const engine::Value& value, const char* callback) {
    // A callback name marks an answer from Java, which is checked and queued here. Null means that
    // the caller has queued its own report, which is then neither checked nor dropped.
    if (callback != nullptr) {
        if (!value.isMap()) {
            engine::log(engine::LogLevel::Warn, kLogTag, "%s without a dictionary is ignored", callback);
            return;
        }
        // Stays set until refuseWhileWaiting lets a new request through, so all answers up to then
        // are dropped, not just the first.
        if (m_droppingLateAnswers) {
            engine::log(engine::LogLevel::Info, kLogTag, "%s after the time-out is dropped", callback);
            return;
        }
        m_reports.emplace_back(kind, value.asValueMap());
    }
    // The listeners hear it from the frame loop, never inside the bridge's delivery.
    if (!scheduler()->isScheduled(kReportsKey, this)) {
        // Reports that come in before the pass has run share it, as handleReports empties the
        // whole queue.
        scheduler()->schedule([this](float delta) { handleReports(delta); }, this, 0.0f, 0, 0.0f, false, kReportsKey);
    }
}

void AdsHandler::handleReports(float /*delta*/) {
    // Every answer in arrival order; those that arrive while a listener runs wait for their frame.
    std::deque<std::pair<Report, engine::ValueMap>> reports;
    // A listener may ask for another ad, and a request that fails at once adds to m_reports.
    // Growing a deque invalidates its iterators, so the loop works on a queue that nothing else
    // can reach.
    reports.swap(m_reports);
    for (const auto& [kind, payload] : reports) {
        switch (kind) {
            case Report::Started: adStartedScheduledCallback(payload); break;
            case Report::Closed: adClosedScheduledCallback(payload); break;
            case Report::Failed: adFailedScheduledCallback(payload); break;
            case Report::Refused: notifyAdFailed(unsignedOf(payload, kAdTypeField), 0); break;
        }
    }
}

void AdsHandler::adStartedCallback(engine::Node*, const engine::Value& value) {
    defer(Report::Started, value, "adStartedCallback");
}

void AdsHandler::adClosedCallback(engine::Node*, const engine::Value& value) {
    defer(Report::Closed, value, "adClosedCallback");
}

void AdsHandler::adFailedCallback(engine::Node*, const engine::Value& value) {
    defer(Report::Failed, value, "adFailedCallback");
}

void AdsHandler::adStartedScheduledCallback(const engine::ValueMap& payload) {
    const unsigned adType = unsignedOf(payload, kAdTypeField);
    AnalyticsHandler::postCrashlyticsCustomLog("AdsHandler::adStartedCallback::" + getNameForAdType(adType));
    notifyAdStarted(adType);
    // On screen: no time-out any more; the layer stays until the ad is closed or fails.
    if (m_loadingLayer != nullptr) {
        // The layer left in place also keeps refuseWhileWaiting turning other requests away while
        // the ad is on screen.
        m_loadingLayer->stopActionByTag(kTimeoutActionTag);
    }
}

void AdsHandler::adFailedScheduledCallback(const engine::ValueMap& payload) {
    // Clearing up comes before the listeners are told, so a listener may ask for the next ad from
    // its callback without being refused. After a time-out the layer is already gone and this does
    // nothing.
    removeLoadingLayer(nullptr);
    startSoundsAfterAd();
    const unsigned adType = unsignedOf(payload, kAdTypeField);
    AnalyticsHandler::postCrashlyticsCustomLog("AdsHandler::adFailedCallback::" + getNameForAdType(adType));
    notifyAdFailed(adType, unsignedOf(payload, kFailEventField));
}

void AdsHandler::adClosedScheduledCallback(const engine::ValueMap& payload) {
    // The same order as after a failure, and for the same reason: the listeners must find no open
    // request.
    removeLoadingLayer(nullptr);
    startSoundsAfterAd();
    const unsigned adType = unsignedOf(payload, kAdTypeField);
    const bool giveReward = ModuleTable::flagOf(payload, kGiveRewardField);
    AnalyticsHandler::Params params{{"adType", engine::Value(adWatchedTypeName(adType))},
                                    {"givesReward", engine::Value(giveReward)}};
    // Posted for every kind of ad, banners included, whether or not a reward is due.
    AnalyticsHandler::postGeneralEvent(kAdWatchedEvent, params);
    // A closed banner concerns no listener.
    if (adType <= IAdListener::OFFER_WALL) {
        // The condition relies on the numbering in IAdListener: kinds numbered above OFFER_WALL
        // are not passed on.
        notifyAdClosed(adType, giveReward);
    }
}

// Does not go through defer, so the coins are stored at once and count even when they arrive after
// a time-out, while late answers about the ad itself are dropped.
void AdsHandler::offerWallRewardReceivedCallback(engine::Node*, const engine::Value& value) {
    const engine::ValueMap& payload = value.asValueMap();
    const auto reward = payload.find(kRewardField);
    // Negative numbers are refused and 0 is let through. The sign is not tested for the unsigned
    // type, which cannot be negative.
    if (!value.isMap() || reward == payload.end() || !isIntegral(reward->second) ||
        (reward->second.getType() != engine::Value::Type::Unsigned && reward->second.asInt64() < 0)) {
        engine::log(engine::LogLevel::Warn, kLogTag, "an offer-wall reward that is no count of coins is ignored");
        return;
    }
    // The reward is capped before it is added, so the 64-bit sum cannot overflow, and then the sum
    // is capped too. With 100 pending, a reward of 3000000000 first becomes 2147483647, the sum
    // 2147483747, and 2147483647 is stored.
    constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
    const int64_t earned = reward->second.getType() == engine::Value::Type::Unsigned
                               ? static_cast<int64_t>(reward->second.asUnsignedInt())
                               : reward->second.asInt64();
    // The pending sum stops at the largest count the store keeps.
    const int64_t sum = std::min(kMost, static_cast<int64_t>(getPendingOffersReward()) + std::min(earned, kMost));
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setInt(kOffersRewardKey, static_cast<int>(sum));
    store->flush();
}

// --- Offer wall ----------------------------------------------------------------------------------

int32_t AdsHandler::getPendingOffersReward() {
    // Reads 0 when no reward has been stored yet.
    return engine::KeyValueStore::getInstance()->getInt(kOffersRewardKey, 0);
}

// Returns no amount, so the caller has to read getPendingOffersReward first.
void AdsHandler::clearPendingOffersReward() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setInt(kOffersRewardKey, 0);
    store->flush();
}
