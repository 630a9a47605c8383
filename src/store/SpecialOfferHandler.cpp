/*
 * Keeps the table of special offers and moves each timed offer from its dialog or purchase to its
 * start, its ticks and its end. The static entry points go to one shared handler, find an offer by
 * type and work on the model in m_offers, and the changes of a start, an end or a count are then
 * written to the offer's state file. An offer runs from _startOffer to _finishOffer, and a
 * repeating check, armed only while one runs, ends those whose time is up. Analytics, listeners
 * and game events hang off those same steps. initialize has to run before sessions, remote tables
 * and the paying-user rule take part.
 */
#include "store/SpecialOfferHandler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ads/AdsHandler.h"
#include "commonui/ResolutionSelector.h"
#include "core/EventNames.h"
#include "core/IEngineDelegate.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/services/FileUtils.h"
#include "hud/HudLayer.h"
#include "rewards/wheel/OfferSuccessPopup.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/config/ParseHandler.h"
#include "store/PurchaseShopHandler.h"
#include "store/ShopItemModel.h"
#include "store/SpecialOffer/SpecialOfferButton/SpecialOfferButtonManager.h"
#include "store/SpecialOffer/SpecialOfferTables.h"
#include "store/SpecialOffer/UI/AbstractSpecialOfferDialog.h"
#include "store/SpecialOffer/UI/FreeSpinsMultiplierBadge.h"
#include "store/SpecialOffer/UI/FreeSpinsMultiplierDialog.h"
#include "store/SpecialOffer/UI/ISpecialOfferBadge.h"
#include "store/SpecialOffer/UI/LevelUpBonusMultiplierDialog.h"
#include "store/SpecialOffer/UI/MysteryGiftSpecialOfferDialog.h"
#include "store/SpecialOffer/UI/WinMultiplierBadge.h"
#include "store/SpecialOffer/UI/WinMultiplierDialog.h"
#include "store/SpecialOffer/UI/XPMultiplierDialog.h"
#include "store/sOfferEventData.h"

namespace {

constexpr const char* kLogTag = "SpecialOfferHandler";
// Names the scheduled check. _invalidateExpirationChecker cancels by target and not by this key.
constexpr const char* kExpiryCheckKey = "SpecialOfferHandler::_checkForExpiredOffers";
constexpr int kRowLimit = 100;

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }
engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

// Gives the middle part of an analytics event name. NONE gives null, which
// _postOfferAnalyticsEvent asserts against. The switch has no default, so a compiler that checks
// enum switches can point out a new method that has no text here.
const char* prefixOf(SpecialOfferActivationMethod method) {
    switch (method) {
        case SpecialOfferActivationMethod::VIDEO_AD:
            return "_VideoAd";
        case SpecialOfferActivationMethod::SECONDARY_CURRENCY:
            return "_Gems";
        case SpecialOfferActivationMethod::IAP:
            return "_IAP";
        case SpecialOfferActivationMethod::NONE:
            break;
    }
    return nullptr;
}

}  // namespace

// --- Life cycle ------------------------------------------------------------------------------------

SpecialOfferHandler* SpecialOfferHandler::newInstance() {
    // Built in two steps: the constructor settles the cache paths, then init makes the button
    // manager and the creators. Tables, listeners and the engine delegate come later, in
    // initialize, so until then queries find no offer and give their fallback answers.
    auto* handler = new SpecialOfferHandler();
    handler->init();
    return handler;
}

SpecialOfferHandler::SpecialOfferHandler() {
    const std::string folder = files()->getWritablePath() + SpecialOfferModelDumper::kFolder;
    files()->createDirectory(folder);
    m_settingsCachePath = folder + "/" + kSettingsTable + ".plist";
    m_offersCachePath = folder + "/" + kOffersTable + ".plist";
}

// The retain taken here is given back by the release in the destructor. The other methods use
// m_buttonManager without a null check, so it has to be set before the handler is handed out.
void SpecialOfferHandler::init() {
    m_buttonManager = SpecialOfferButtonManager::create();
    m_buttonManager->retain();
    registerFactories();
}

SpecialOfferHandler::~SpecialOfferHandler() {
    // scheduler() and dispatcher() go through the Director, so its existence is checked first.
    // After destroyInstance both listener pointers are already null and neither is removed a
    // second time.
    if (engine::Director::hasInstance()) {
        scheduler()->unscheduleAllForTarget(this);
        if (m_sessionListener != nullptr) {
            dispatcher()->removeEventListener(m_sessionListener);
        }
        if (m_informationTextListener != nullptr) {
            dispatcher()->removeEventListener(m_informationTextListener);
        }
    }
    if (m_buttonManager != nullptr) {
        // When destroyInstance ran before, this is the second shutdown of the same manager, so
        // shutdown has to bear being called twice.
        m_buttonManager->shutdown();
        m_buttonManager->release();
    }
}

void SpecialOfferHandler::destroyInstance() {
    // existingInstance gives null when no handler was made, so nothing is built just to be torn
    // down. The scheduled check and both event listeners hold the raw handler pointer, which is
    // why they are cut off before the base class lets the instance go.
    if (SpecialOfferHandler* handler = existingInstance()) {
        if (engine::Director::hasInstance()) {
            scheduler()->unscheduleAllForTarget(handler);
            if (handler->m_sessionListener != nullptr) {
                dispatcher()->removeEventListener(handler->m_sessionListener);
            }
            if (handler->m_informationTextListener != nullptr) {
                dispatcher()->removeEventListener(handler->m_informationTextListener);
            }
        }
        // Null tells the destructor that these listeners are already removed.
        handler->m_sessionListener = nullptr;
        handler->m_informationTextListener = nullptr;
        handler->m_buttonManager->shutdown();
        handler->removeAllListeners();
        handler->m_engineDelegate.reset();
    }
    // The qualified name reaches the base class. The bare name would call this function again.
    Singleton<SpecialOfferHandler>::destroyInstance();
}

// The order matters: search paths first, then the delegate, then the local tables, and the remote
// request last. The null checks on the two listeners keep a repeated call from subscribing twice,
// which would handle each event two times.
void SpecialOfferHandler::initialize(const std::shared_ptr<IEngineDelegate>& engine) {
    SpecialOfferHandler* handler = getInstance();
    // Sessions count from the start-up on: a handler a query made before it listens to nothing.
    if (handler->m_sessionListener == nullptr) {
        handler->m_sessionListener =
            engine::CustomEventListener::create(EventNames::SPECIAL_OFFER_SESSION_STARTED_EVENT,
                                                [handler](engine::CustomEvent*) { handler->_onSessionStarted(); });
        dispatcher()->addEventListenerWithFixedPriority(handler->m_sessionListener, 1);
    }
    if (handler->m_informationTextListener == nullptr) {
        handler->m_informationTextListener = engine::CustomEventListener::create(
            HudLayer::kInformationTextEvent, [handler](engine::CustomEvent* event) {
                // The event carries a pointer to a bool, true when the information text is empty.
                // An event without user data is ignored.
                if (const auto* isEmpty = static_cast<const bool*>(event->getUserData())) {
                    handler->_onInformationTextUpdate(*isEmpty);
                }
            });
        dispatcher()->addEventListenerWithFixedPriority(handler->m_informationTextListener, 1);
    }
    // The shipped tables are opened by bare names such as "SpecialOffer.plist", so the module's
    // folders are made searchable before loadLocalConfigs runs.
    handler->addSearchPaths();
    handler->m_buttonManager->initialize();
    handler->m_engineDelegate = engine;
    handler->loadLocalConfigs();
    handler->loadParseData();
}

// Appends the module's folder and its subfolder for the current resolution behind the paths
// already set, leaving the order of the existing ones as it was.
void SpecialOfferHandler::addSearchPaths() const {
    std::vector<std::string> paths = files()->getSearchPaths();
    paths.push_back(kResourcesFolder);
    paths.push_back(std::string(kResourcesFolder) + "/" + ResolutionSelector::getResultionString());
    files()->setSearchPaths(paths);
}

// Replaces the whole content of m_offers, so a pointer or reference to an offer taken before this
// call must not be used after it. Code that lives longer than one call should look the offer up by
// type again.
void SpecialOfferHandler::loadLocalConfigs() {
    files()->createDirectory(files()->getWritablePath() + SpecialOfferModelDumper::kFolder);
    const bool offersCached = special_offer_tables::readCachedTable(m_offersCachePath, [this](engine::ValueMap& table) {
        bool parsed = false;
        auto offers = m_offersParser.parse(table, parsed);
        // The running table is replaced only by one that parsed. The returned flag tells
        // readCachedTable whether the cache was usable, and on false the shipped file is read
        // below.
        if (parsed) {
            m_offers = std::move(offers);
        }
        return parsed;
    });
    if (!offersCached) {
        // Our own file: a broken rule stops the program.
        bool parsed = false;
        m_offers = m_offersParser.parse(std::string(kOffersTable) + ".plist", parsed);
    }
    // Freshly parsed models carry the configuration. The stored start times and counts are put
    // back here, and the expiry check is armed again if one of the offers is still running.
    _restoreOffersStates();

    const bool settingsCached =
        special_offer_tables::readCachedTable(m_settingsCachePath, [this](engine::ValueMap& table) {
            bool parsed = false;
            SpecialOfferSettingsModel settings = m_settingsParser.parse(table, parsed);
            // A settings table that fails to parse leaves m_settings as it was until the shipped
            // file replaces it.
            if (parsed) {
                m_settings = settings;
            }
            return parsed;
        });
    if (!settingsCached) {
        bool parsed = false;
        m_settings = m_settingsParser.parse(std::string(kSettingsTable) + ".plist", parsed);
    }
    m_buttonManager->loadLocalConfigs();
}

// Requests both tables with this handler as receiver. The answers arrive in
// parseDataRetrievedSuccess, told apart by table name, or in parseDataRetrievedFailed.
void SpecialOfferHandler::loadParseData() {
    ParseHandler::getParseClassData(kOffersTable, this, kRowLimit);
    ParseHandler::getParseClassData(kSettingsTable, this, kRowLimit);
    m_buttonManager->loadParseData();
}

void SpecialOfferHandler::parseDataRetrievedSuccess(const std::string& tableName, const engine::Value& value) {
    // The running offers and settings stay: a new table takes effect at the next start.
    if (tableName == kOffersTable) {
        // The callback parses the new table but drops the resulting models, so m_offers and the
        // pointers into it stay as they are. A table under another name is ignored.
        special_offer_tables::cacheRemoteTable(tableName, value, m_offersCachePath, [this](engine::ValueMap& table) {
            bool parsed = false;
            m_offersParser.parse(table, parsed);
        });
    } else if (tableName == kSettingsTable) {
        special_offer_tables::cacheRemoteTable(tableName, value, m_settingsCachePath, [this](engine::ValueMap& table) {
            bool parsed = false;
            m_settingsParser.parse(table, parsed);
        });
    }
}

void SpecialOfferHandler::parseDataRetrievedFailed(const std::string& /*error*/) {
    // The previous cache stays in use.
}

// --- Listeners ---------------------------------------------------------------------------------------

void SpecialOfferHandler::registerListener(ISpecialOfferListener* listener) { getInstance()->addListener(listener); }

void SpecialOfferHandler::unregisterListener(ISpecialOfferListener* listener) {
    getInstance()->removeListener(listener);
}

void SpecialOfferHandler::notifyListeners(const sOfferResponseData& result) {
    getInstance()->for_each_listener(
        [&result](ISpecialOfferListener* listener) { listener->onSpecialOfferResult(result); });
}

bool SpecialOfferHandler::isListenerRegistered(const ISpecialOfferListener* listener) {
    const auto& all = getInstance()->m_listeners;
    return std::find(all.begin(), all.end(), listener) != all.end();
}

// The offer is null for NOT_FOUND, so a listener has to look at the code before it reads the offer
// data.
void SpecialOfferHandler::_notify(const SpecialOfferDataModel* offer, sOfferResponseData::eResponseCode code) {
    notifyListeners(sOfferResponseData{offer, code});
}

// --- Queries -----------------------------------------------------------------------------------------

SpecialOfferDataModel* SpecialOfferHandler::_getOfferByType(SpecialOfferType type) {
    // Searches in key order, so if two rows share a type the one with the smaller object id is
    // found and the other is out of reach of every lookup by type.
    for (auto& [objectId, offer] : m_offers) {
        if (offer.m_type == type) {
            return &offer;
        }
    }
    return nullptr;
}

bool SpecialOfferHandler::isOfferEnabled(SpecialOfferType type) {
    const SpecialOfferDataModel* offer = getInstance()->_getOfferByType(type);
    return offer != nullptr && offer->m_isEnabled;
}

bool SpecialOfferHandler::isOfferActive(SpecialOfferType type) {
    const SpecialOfferDataModel* offer = getInstance()->_getOfferByType(type);
    return offer != nullptr && offer->isActive();
}

// A limit of -1 means no limit. With a daily limit of 3, an offer shown twice today passes (2 < 3)
// and one shown three times does not. A missing offer counts as not allowed. _buildOfferDialog
// tests the same limits in reverse form, so the two have to change together.
bool SpecialOfferHandler::checkOfferLimits(SpecialOfferType type) {
    const SpecialOfferDataModel* offer = getInstance()->_getOfferByType(type);
    return offer != nullptr &&
           (offer->m_limitPerSession == -1 || offer->m_shownThisSession < offer->m_limitPerSession) &&
           (offer->m_limitPerDay == -1 || offer->m_shownToday < offer->m_limitPerDay);
}

long long SpecialOfferHandler::getOfferTimeLeft(SpecialOfferType type) {
    const SpecialOfferDataModel* offer = getInstance()->_getOfferByType(type);
    return offer != nullptr ? offer->getTimeLeft() : 0;
}

int SpecialOfferHandler::getMultiplier(SpecialOfferType type) {
    const SpecialOfferDataModel* offer = getInstance()->_getOfferByType(type);
    return offer != nullptr ? offer->getMultiplier() : 1;
}

int SpecialOfferHandler::runningMultiplier(SpecialOfferType type) {
    const SpecialOfferDataModel* offer = getInstance()->_getOfferByType(type);
    return offer != nullptr && offer->isActive() ? offer->getMultiplier() : 1;
}

int SpecialOfferHandler::getFreeSpinMultiplier() { return runningMultiplier(SpecialOfferType::FREE_SPINS_MULTIPLIER); }

int SpecialOfferHandler::getWinMultiplier() {
    const int multiplier = runningMultiplier(SpecialOfferType::WIN_MULTIPLIER);
    // A missing or idle offer already gives 1, so this check concerns the configured factor of a
    // running offer.
    GAME_ASSERT(multiplier >= 1, "specialOfferWinMultiplier should be above 0");
    return multiplier;
}

int SpecialOfferHandler::getXpMultiplier() { return runningMultiplier(SpecialOfferType::XP_MULTIPLIER); }

// Unlike the plain queries, this one changes the model: it sets the chosen method and then derives
// the values for it. The order counts, since the values depend on the method. The state file is
// not written here.
SpecialOfferActivationMethod SpecialOfferHandler::getOfferActivationMethodByType(SpecialOfferType type) {
    SpecialOfferHandler* handler = getInstance();
    SpecialOfferDataModel* offer = handler->_getOfferByType(type);
    if (offer == nullptr) {
        return SpecialOfferActivationMethod::NONE;
    }
    offer->setActivationMethod(handler->getAvailableActivationMethod(*offer));
    offer->initValues();
    return offer->m_activationMethod;
}

// Reads the method that was last set and does not ask whether an ad is available now.
// getOfferActivationMethodByType makes that choice afresh.
bool SpecialOfferHandler::isSpecialOfferActivationMethodVideoAd(SpecialOfferType type) {
    const SpecialOfferDataModel* offer = getInstance()->_getOfferByType(type);
    return offer != nullptr && offer->m_activationMethod == SpecialOfferActivationMethod::VIDEO_AD;
}

// Falls back step by step from the configured method. An IAP offer stays IAP while its shop item
// can be used, otherwise it is treated like a video offer, and a video offer needs a non-paying
// user and a loaded ad, otherwise it costs gems. For example, an IAP offer without its shop item
// becomes SECONDARY_CURRENCY for a paying user. An offer that prefers gems never changes.
SpecialOfferActivationMethod SpecialOfferHandler::getAvailableActivationMethod(const SpecialOfferDataModel& offer) const {
    const SpecialOfferActivationMethod preferred = offer.getPreferedActivationMethod();
    GAME_ASSERT(preferred != SpecialOfferActivationMethod::NONE, "ActivationMethod should be defined for Special offer");
    if (preferred == SpecialOfferActivationMethod::IAP && isOfferActivationMethodIAP(offer)) {
        return SpecialOfferActivationMethod::IAP;
    }
    if (preferred == SpecialOfferActivationMethod::SECONDARY_CURRENCY) {
        return SpecialOfferActivationMethod::SECONDARY_CURRENCY;
    }
    return isOfferActivationMethodVideoAd(preferred) ? SpecialOfferActivationMethod::VIDEO_AD
                                                     : SpecialOfferActivationMethod::SECONDARY_CURRENCY;
}

// True when the offer prefers the store and its item is both on sale and of the SPECIAL_OFFER
// reward kind. An item with another reward kind is not accepted, even if its id matches. An offer
// that prefers IAP must have an item id configured.
bool SpecialOfferHandler::isOfferActivationMethodIAP(const SpecialOfferDataModel& offer) const {
    if (offer.getPreferedActivationMethod() != SpecialOfferActivationMethod::IAP) {
        return false;
    }
    GAME_ASSERT(!offer.m_iapItemObjectId.empty(), "iapItemObjectID shouldn't be empty.");
    if (!PurchaseShopHandler::isItemAvailableWithSuchObjectId(offer.m_iapItemObjectId)) {
        return false;
    }
    const ShopItemModel* item = PurchaseShopHandler::getShopItemByObjectId(offer.m_iapItemObjectId);
    return item != nullptr && item->m_rewardType == ShopItemRewardType::SPECIAL_OFFER;
}

bool SpecialOfferHandler::isOfferActivationMethodVideoAd(SpecialOfferActivationMethod method) const {
    // Without an engine delegate, as before initialize, the user counts as not paying.
    const bool isPaying = m_engineDelegate != nullptr && m_engineDelegate->isPayingUser();
    // Rules out only SECONDARY_CURRENCY, so an IAP offer passes too. That is how
    // getAvailableActivationMethod falls back from the store to an ad. The ad handler is asked
    // last, and only when the other two conditions hold.
    return method != SpecialOfferActivationMethod::SECONDARY_CURRENCY && !isPaying &&
           AdsHandler::getInstance()->isVideoAdFill();
}

// --- Appearances, analytics and ends ------------------------------------------------------------------

void SpecialOfferHandler::_postOfferAnalyticsEvent(const SpecialOfferDataModel& offer, const std::string& suffix) {
    // Joins name, method and suffix: an offer named "Foo" with the method VIDEO_AD gives
    // "Foo_VideoAd_Shown". The offer must already have its activation method set, because NONE has
    // no text and trips the assert.
    const char* prefix = prefixOf(offer.m_activationMethod);
    GAME_ASSERT(prefix != nullptr, "Failed to find prefix for activation method. Update map");
    AnalyticsHandler::postCustomEvent(offer.m_name + prefix + suffix, "1", true);
}

void SpecialOfferHandler::_postOfferAppearanceEvent(const SpecialOfferDataModel& offer) {
    _postOfferAnalyticsEvent(offer, "_Shown");
}

void SpecialOfferHandler::_postOfferActivationEvent(const SpecialOfferDataModel& offer) {
    _postOfferAnalyticsEvent(offer, "_Activated");
}

void SpecialOfferHandler::postOfferAppearanceEvent(SpecialOfferType type, SpecialOfferActivationMethod /*method*/) {
    SpecialOfferHandler* handler = getInstance();
    if (const SpecialOfferDataModel* offer = handler->_getOfferByType(type)) {
        handler->_postOfferAppearanceEvent(*offer);
    }
}

void SpecialOfferHandler::postOfferActivationEvent(SpecialOfferType type, SpecialOfferActivationMethod /*method*/) {
    SpecialOfferHandler* handler = getInstance();
    if (const SpecialOfferDataModel* offer = handler->_getOfferByType(type)) {
        handler->_postOfferActivationEvent(*offer);
    }
}

void SpecialOfferHandler::updateOfferLimitsBy(SpecialOfferType type, int n) {
    SpecialOfferHandler* handler = getInstance();
    if (SpecialOfferDataModel* offer = handler->_getOfferByType(type)) {
        offer->updateLimitsBy(n);
        // Written at once, so the daily count is on file even if the program ends right after.
        handler->m_dumper.dump(*offer);
    }
}

// True says only that an offer of this type exists. An untimed offer is left alone and still gives
// true, while a timed offer that is not running trips the assert in _finishOffer, so check
// isOfferActive first.
bool SpecialOfferHandler::finishOffer(SpecialOfferType type) {
    SpecialOfferHandler* handler = getInstance();
    SpecialOfferDataModel* offer = handler->_getOfferByType(type);
    if (offer == nullptr) {
        return false;
    }
    handler->_finishOffer(*offer, true);
    return true;
}

// --- Running offers ----------------------------------------------------------------------------------

void SpecialOfferHandler::_postOfferEvent(const char* eventName, SpecialOfferType type, int64_t secondsLeft,
                                          int multiplier) {
    // The data lives on this stack frame, so a receiver must copy what it wants to keep and not
    // hold the pointer. The seconds are narrowed to 32 bits.
    sOfferEventData data{type, static_cast<int32_t>(secondsLeft), multiplier};
    dispatcher()->dispatchCustomEvent(eventName, &data);
}

// Only timed offers have a running state, so for an untimed one this does nothing: no state file,
// no analytics, no event.
void SpecialOfferHandler::_startOffer(SpecialOfferDataModel& offer, bool notify) {
    if (!offer.m_isTimed) {
        return;
    }
    // An offer that already runs must have its start time cleared before it comes here, as
    // _startPaidOffer does.
    GAME_ASSERT(!offer.isActive(), "Offer is already active. Check the logic");
    offer.activate();
    // Stored before analytics, listeners and the game hear of it, so whoever reacts finds the
    // start already on file.
    m_dumper.dump(offer);
    _postOfferActivationEvent(offer);
    if (notify) {
        _notify(&offer, sOfferResponseData::eResponseCode::ACTIVATED);
    }
    // Has to follow activate, because the check is armed only if an active offer is found.
    _invalidateExpirationChecker();
    _postOfferEvent(kOfferStartEvent, offer.m_type, offer.getTimeLeft(), offer.getMultiplier());
}

void SpecialOfferHandler::_finishOffer(SpecialOfferDataModel& offer, bool notify) {
    if (!offer.m_isTimed) {
        return;
    }
    GAME_ASSERT(offer.isActive(), "Offer isn't active yet. Check the logic");
    // A start time of 0 marks the offer as not running. It is cleared before the state is stored
    // and the listeners are told, so isOfferActive already answers false inside their callbacks.
    offer.m_startTime = 0;
    m_dumper.dump(offer);
    if (notify) {
        _notify(&offer, sOfferResponseData::eResponseCode::FINISHED);
    }
    _invalidateExpirationChecker();
    // The start time is already cleared, so the time left is that of an idle offer, its whole
    // duration: a 15-minute offer ends with 900 and not 0. Receivers should go by the event name
    // and not by the seconds.
    _postOfferEvent(kOfferEndEvent, offer.m_type, offer.getTimeLeft(), 0);
}

// Cancels first and then arms again if needed, so there are never two checks at once, and the
// one-second interval starts over with each start or end. Everything scheduled with this handler
// as target is cancelled, so another timer on the same target would be lost here too.
void SpecialOfferHandler::_invalidateExpirationChecker() {
    scheduler()->unscheduleAllForTarget(this);
    const bool anyActive = std::any_of(m_offers.begin(), m_offers.end(),
                                       [](const auto& entry) { return entry.second.isActive(); });
    if (anyActive) {
        scheduler()->schedule([this](float elapsed) { _checkForExpiredOffers(elapsed); }, this, kExpiryCheckSeconds,
                              engine::kRepeatForever, 0.0f, false, kExpiryCheckKey);
    }
}

// Listeners and event receivers run inside this loop over m_offers. They may start or end offers,
// which only changes entries, but must not call loadLocalConfigs, which replaces the map.
void SpecialOfferHandler::_checkForExpiredOffers(float /*elapsed*/) {
    for (auto& [objectId, offer] : m_offers) {
        if (offer.isActive() && offer.getTimeLeft() <= 0) {
            _finishOffer(offer, true);
        }
        // Sent for each offer, running or not, and with a multiplier of 0, so read the factor from
        // the queries and not from the tick. An offer that ended just above gets its end event
        // first and then a tick with its whole duration.
        _postOfferEvent(kOfferTimerTickEvent, offer.m_type, offer.getTimeLeft(), 0);
    }
}

void SpecialOfferHandler::_onSessionStarted() {
    for (auto& [objectId, offer] : m_offers) {
        m_dumper.restoreFromDump(offer);
        // Cleared after the restore, so a count brought back with the state cannot carry over into
        // the new session.
        offer.m_shownThisSession = 0;
    }
}

void SpecialOfferHandler::_restoreOffersStates() {
    for (auto& [objectId, offer] : m_offers) {
        m_dumper.restoreFromDump(offer);
    }
    _invalidateExpirationChecker();
}

// --- Dialogs, the purchase start and the scene's button ---------------------------------------------

void SpecialOfferHandler::registerFactories() {
    // A type needs an entry here before its dialog can be shown, since _buildOfferDialog asserts
    // on a missing one. Badges are optional: only the free-spins and win offers have one, and
    // _buildOfferBadge gives null for the rest.
    m_dialogCreators[SpecialOfferType::FREE_SPINS_MULTIPLIER] = FreeSpinsMultiplierDialog::create;
    m_dialogCreators[SpecialOfferType::WIN_MULTIPLIER] = WinMultiplierDialog::create;
    m_dialogCreators[SpecialOfferType::XP_MULTIPLIER] = XPMultiplierDialog::create;
    m_dialogCreators[SpecialOfferType::LEVEL_UP_MULTIPLIER] = LevelUpBonusMultiplierDialog::create;
    m_dialogCreators[SpecialOfferType::MYSTERY_GIFT] = MysteryGiftSpecialOfferDialog::create;
    m_badgeCreators[SpecialOfferType::FREE_SPINS_MULTIPLIER] = FreeSpinsMultiplierBadge::create;
    m_badgeCreators[SpecialOfferType::WIN_MULTIPLIER] = WinMultiplierBadge::create;
}

bool SpecialOfferHandler::showOfferDialog(engine::Node* parent, SpecialOfferType type, bool countAsShown) {
    AbstractSpecialOfferDialog* dialog = getInstance()->_buildOfferDialog(type, countAsShown);
    if (dialog == nullptr) {
        return false;
    }
    dialog->showDialog(parent);
    return true;
}

AbstractSpecialOfferDialog* SpecialOfferHandler::_buildOfferDialog(SpecialOfferType type, bool countAsShown) {
    using Code = sOfferResponseData::eResponseCode;
    // The checks run in a fixed order and the first that fails decides the code the listeners
    // hear. A disabled offer that has also used up its limit reports DISABLED and not
    // LIMIT_REACHED.
    SpecialOfferDataModel* offer = _getOfferByType(type);
    if (offer == nullptr) {
        _notify(nullptr, Code::NOT_FOUND);
        return nullptr;
    }
    // Only a timed offer is refused for being active.
    if (offer->isActive() && offer->m_isTimed) {
        _notify(offer, Code::ALREADY_ACTIVE);
        return nullptr;
    }
    if (!offer->m_isEnabled) {
        _notify(offer, Code::DISABLED);
        return nullptr;
    }
    // A type stays listed until its dialog is destroyed, not merely closed, so a dialog still on
    // its way out blocks a new one.
    if (std::find(m_openDialogTypes.begin(), m_openDialogTypes.end(), type) != m_openDialogTypes.end()) {
        _notify(offer, Code::ALREADY_SHOWN);
        return nullptr;
    }
    // Applies even when countAsShown is false: a showing that would not be counted is still
    // refused once the limit is used up. With a daily limit of 3, the fourth request of the day
    // ends here.
    if ((offer->m_limitPerDay != -1 && offer->m_shownToday >= offer->m_limitPerDay) ||
        (offer->m_limitPerSession != -1 && offer->m_shownThisSession >= offer->m_limitPerSession)) {
        _notify(offer, Code::LIMIT_REACHED);
        return nullptr;
    }
    const auto creator = m_dialogCreators.find(type);
    GAME_ASSERT(creator != m_dialogCreators.end(), "Creator for dialog with offer type not registered");
    // The dialog shows the multiplier and duration of the way the offer can be activated now.
    offer->setActivationMethod(getAvailableActivationMethod(*offer));
    offer->initValues();
    AbstractSpecialOfferDialog* dialog = creator->second(*offer);
    // No listener is told in this case. Nothing has been counted or listed yet, but the offer
    // keeps the method and values set above.
    if (dialog == nullptr) {
        return nullptr;
    }
    // The success and low-gems popups are always on. Asking again on close depends on the settings
    // table.
    dialog->m_options = AbstractSpecialOfferDialog::kShowSuccessPopup | AbstractSpecialOfferDialog::kShowLowGemsPopup |
                        (m_settings.m_showCancellationPopup ? AbstractSpecialOfferDialog::kAskAgainOnClose : 0);
    dialog->m_engineDelegate = m_engineDelegate;
    dialog->m_activationCallback = [](const sOfferResponseData& response) {
        SpecialOfferHandler* handler = getInstance();
        // Looked up again by type and not captured as a pointer, because the table may have been
        // reloaded while the dialog was open. The response has to carry an offer, since its type
        // is read without a null check.
        if (SpecialOfferDataModel* started = handler->_getOfferByType(response.m_offerData->m_type)) {
            handler->_startPaidOffer(*started, started->m_activationMethod);
        }
    };
    dialog->m_resultCallback = [](const sOfferResponseData& response) { notifyListeners(response); };
    dialog->m_destroyCallback = [type] {
        // A dialog can outlive the handler at shutdown. Without this check getInstance would make
        // a new handler just to clear an entry.
        if (hasInstance()) {
            auto& open = getInstance()->m_openDialogTypes;
            open.erase(std::remove(open.begin(), open.end(), type), open.end());
        }
    };
    // Comes after setActivationMethod because the event name contains the method.
    if (countAsShown) {
        _postOfferAppearanceEvent(*offer);
        offer->updateLimitsBy(1);
        m_dumper.dump(*offer);
    }
    // Listed only once the dialog exists. An entry made earlier would block the type for good if
    // the creator gave null, as only the dialog's destroy callback removes it.
    m_openDialogTypes.push_back(type);
    return dialog;
}

void SpecialOfferHandler::_startPaidOffer(SpecialOfferDataModel& offer, SpecialOfferActivationMethod method) {
    // The method comes first and the values after it, so the offer starts with the duration and
    // multiplier of the way it was paid for.
    offer.setActivationMethod(method);
    offer.initValues();
    // The remaining time is replaced and not added to: with 10 of 30 minutes left, buying the same
    // 30 minutes again leaves 30 and not 40. Clearing the start time directly, without
    // _finishOffer, sends no FINISHED and no end event.
    if (offer.isActive()) {
        // Bought again while it runs (the store's answer came late, or a second purchase): the
        // player gets the whole time that was paid for, counted from now.
        offer.m_startTime = 0;
    }
    // Listeners get no ACTIVATED from here. The game still hears kOfferStartEvent, and a dialog
    // reports its own result through m_resultCallback.
    _startOffer(offer, false);
}

void SpecialOfferHandler::startOfferByPendingIAPItemObjectId(engine::Node* layer, const std::string& iapItemObjectId,
                                                             const std::function<void()>& done) {
    SpecialOfferHandler* handler = getInstance();
    SpecialOfferDataModel* bought = nullptr;
    for (auto& [objectId, offer] : handler->m_offers) {
        // An empty id matches nothing. Without that test it would pick the first offer that has no
        // shop item.
        if (!iapItemObjectId.empty() && offer.m_iapItemObjectId == iapItemObjectId) {
            bought = &offer;
            break;
        }
    }
    // An item no timed offer names may be the bonus wheel's: the pending-purchase link asks both.
    if (bought == nullptr || !bought->m_isTimed) {
        // Called before this function returns, so the caller must be ready for that. An empty
        // callback is allowed.
        if (done) {
            done();
        }
        return;
    }
    // Has to come before the popup, which shows the duration that _startPaidOffer sets for the IAP
    // method.
    handler->_startPaidOffer(*bought, SpecialOfferActivationMethod::IAP);
    showSpecialOfferSuccessDialog(layer, *bought, done);
}

void SpecialOfferHandler::showSpecialOfferSuccessDialog(engine::Node* layer, const SpecialOfferDataModel& offer,
                                                        const std::function<void()>& done) {
    // The popup takes seconds, so 15 minutes become 900. The callback is captured by value because
    // the popup closes long after the caller's reference may be gone, and an empty one is skipped.
    OfferSuccessPopup::showThen(layer, offer.m_values.getTimeInMinutes() * 60, [done] {
        if (done) {
            done();
        }
    });
}

SpecialOfferButton* SpecialOfferHandler::showSpecialOfferButton(engine::Node* parent, const engine::Vec2& position,
                                                                const SpecialOfferButton::ButtonCB& buttonCB,
                                                                const SpecialOfferButton::ShowCB& showCB,
                                                                const SpecialOfferButton::HideCB& hideCB) {
    return getInstance()->m_buttonManager->showButtonAt(parent, position, buttonCB, showCB, hideCB);
}

void SpecialOfferHandler::hideSpecialOfferButton() { getInstance()->m_buttonManager->hideButton(); }

// --- Badges of running offers and the banner ----------------------------------------------------------

ISpecialOfferBadge* SpecialOfferHandler::_buildOfferBadge(SpecialOfferType type) {
    const SpecialOfferDataModel* offer = _getOfferByType(type);
    const auto creator = m_badgeCreators.find(type);
    // A badge is built only while its offer runs, so start the offer before asking for the badge.
    if (offer == nullptr || !offer->isActive() || creator == m_badgeCreators.end()) {
        return nullptr;
    }
    return creator->second(*offer);
}

ISpecialOfferBadge* SpecialOfferHandler::_findBadge(SpecialOfferType type, bool shownOnly) const {
    for (ISpecialOfferBadge* badge : m_activeBadges) {
        // No parent means the badge was taken off its layer but is not freed yet.
        if (badge->getOffer().m_type == type && (!shownOnly || badge->getParent() != nullptr)) {
            return badge;
        }
    }
    return nullptr;
}

bool SpecialOfferHandler::showOfferBadge(engine::Node* layer, SpecialOfferType type) {
    if (layer == nullptr) {
        return false;
    }
    SpecialOfferHandler* handler = getInstance();
    // Looks only at badges still in a layer, so one that was just hidden does not stop a new one
    // from appearing.
    if (handler->_findBadge(type, true) != nullptr) {
        return true;  // an offer bought again while it runs starts anew under the badge it has
    }
    ISpecialOfferBadge* badge = handler->_buildOfferBadge(type);
    if (badge == nullptr) {
        return false;
    }
    badge->show(layer);
    // A badge shown while the banner is up missed the call to adjustForBannerView and gets the
    // stored offset here. Without a banner the offset is zero.
    badge->adjustForBannerView(handler->m_bannerOffset);
    return true;
}

bool SpecialOfferHandler::hideOfferBadge(SpecialOfferType type) {
    // A badge taken off stays listed until it is freed, at the end of the frame.
    ISpecialOfferBadge* badge = getInstance()->_findBadge(type, true);
    if (badge == nullptr) {
        return false;
    }
    badge->_hide();
    return true;
}

engine::Node* SpecialOfferHandler::getActiveBadge(SpecialOfferType type) {
    // Also finds a badge that was hidden but not yet freed, so a result does not prove that it is
    // on screen.
    return getInstance()->_findBadge(type, false);
}

// The list holds plain pointers and _findBadge reads through them, so each badge must take itself
// off before it is freed.
void SpecialOfferHandler::addActiveBadge(ISpecialOfferBadge* badge) { m_activeBadges.push_back(badge); }

void SpecialOfferHandler::removeActiveBadge(ISpecialOfferBadge* badge) {
    const auto found = std::find(m_activeBadges.begin(), m_activeBadges.end(), badge);
    if (found != m_activeBadges.end()) {
        m_activeBadges.erase(found);
    }
}

void SpecialOfferHandler::adjustForBannerView(const engine::Vec2& offset) {
    SpecialOfferHandler* handler = getInstance();
    // A zero offset stands for no adjustment. If (0, 50) is set and (0, 90) follows, the second is
    // dropped until discardBannerViewAdjustment or resetOfferAdjustment clears the first, so
    // badges are not shifted twice.
    if (handler->m_bannerOffset != engine::Vec2()) {
        return;
    }
    for (ISpecialOfferBadge* badge : handler->m_activeBadges) {
        badge->adjustForBannerView(offset);
    }
    // Kept for badges shown later, which take it up in showOfferBadge.
    handler->m_bannerOffset = offset;
}

// Puts back the listed badges first and then clears the offset, which lets the next
// adjustForBannerView through.
void SpecialOfferHandler::discardBannerViewAdjustment() {
    SpecialOfferHandler* handler = getInstance();
    for (ISpecialOfferBadge* badge : handler->m_activeBadges) {
        badge->discardBannerViewAdjustment();
    }
    handler->m_bannerOffset = engine::Vec2();
}

void SpecialOfferHandler::_onInformationTextUpdate(bool isEmpty) {
    // Only the free-spins badge reacts to the information text. Without such a badge the event has
    // no effect.
    if (ISpecialOfferBadge* badge = _findBadge(SpecialOfferType::FREE_SPINS_MULTIPLIER, false)) {
        badge->applyOffset(isEmpty);
    }
}

// Clearing the offset makes adjustForBannerView accept a new one. The handler is returned so that
// calls can be chained.
SpecialOfferHandler* SpecialOfferHandler::resetOfferAdjustment() {
    m_bannerOffset = engine::Vec2();
    return this;
}
