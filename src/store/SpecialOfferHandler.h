#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/IListening.h"
#include "core/Singleton.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/WeakRef.h"
#include "services/config/iParseHandler.h"
#include "store/ISpecialOfferListener.h"
#include "store/SpecialOffer/SpecialOfferModelDumper.h"
#include "store/SpecialOffer/SpecialOfferSettingsModel.h"
#include "store/SpecialOffer/SpecialOfferSettingsParser.h"
#include "store/SpecialOfferActivationMethod.h"
#include "store/SpecialOfferButton.h"
#include "store/SpecialOfferDataModel.h"
#include "store/SpecialOfferModelParser.h"
#include "store/SpecialOfferType.h"
#include "store/sOfferResponseData.h"

class AbstractSpecialOfferDialog;
class IEngineDelegate;
class ISpecialOfferBadge;
class SpecialOfferButtonManager;

namespace engine {
class CustomEventListener;
class Node;
}  // namespace engine

// Owns the configured special offers: loads the offers and settings tables at start-up (the
// cache of the remote tables, else the shipped files) and caches new remote tables for the next
// start, restores each offer's state file, starts and ends the timed offers and checks them once
// a second while one runs, counts their appearances, chooses how an offer can be activated now,
// and tells its listeners and the game ("OFFER_START", "OFFER_TIMER_TICK", "OFFER_END"). The game
// reads the multipliers of the running offers when it pays a spin. It shows the offers' dialogs
// (or tells why not), the badges of running offers, and starts an offer bought in the store.
// Main thread only.
class SpecialOfferHandler : public engine::Ref,
                            private iParseHandler,
                            private IListening<ISpecialOfferListener>,
                            public Singleton<SpecialOfferHandler> {
public:
    // Posted with an sOfferEventData when an offer starts, every second for every offer while
    // offers run, and when one ends.
    static constexpr const char* kOfferStartEvent = "OFFER_START";
    static constexpr const char* kOfferTimerTickEvent = "OFFER_TIMER_TICK";
    static constexpr const char* kOfferEndEvent = "OFFER_END";
    static constexpr const char* kOffersTable = "SpecialOffer";
    static constexpr const char* kSettingsTable = "SpecialOfferSettings";
    static constexpr const char* kResourcesFolder = "ModuleSpecialOfferResources";
    static constexpr float kExpiryCheckSeconds = 1.0f;

    // --- Life cycle --------------------------------------------------------------------------------
    // Start-up, once: search paths, the button's manager, the wallet, the tables and the offers'
    // states, then the remote tables.
    static void initialize(const std::shared_ptr<IEngineDelegate>& engine);
    // Ends the expiry check and every listening; the state files stay as written.
    static void destroyInstance();
    // The tables (cached, else shipped) and the state of each offer; re-arms the expiry check.
    void loadLocalConfigs();
    void loadParseData();
    const std::shared_ptr<IEngineDelegate>& getEngineDelegate() const { return m_engineDelegate; }

    // --- Listeners ---------------------------------------------------------------------------------
    // Appends the listener unless it is already registered.
    static void registerListener(ISpecialOfferListener* listener);
    // Removes the first occurrence; an unknown listener is ignored.
    static void unregisterListener(ISpecialOfferListener* listener);
    // Tells the listeners registered when the call began; one that unregisters meanwhile is skipped.
    static void notifyListeners(const sOfferResponseData& result);
    static bool isListenerRegistered(const ISpecialOfferListener* listener);

    // --- Queries of the configured offers (each false, 0, 1 or NONE without an offer of the kind) --
    static bool isOfferEnabled(SpecialOfferType type);
    // Running now, whether started in this run or restored from its state file.
    static bool isOfferActive(SpecialOfferType type);
    static bool checkOfferLimits(SpecialOfferType type);
    // The whole duration while it does not run, negative once overrun.
    static long long getOfferTimeLeft(SpecialOfferType type);
    // The offer's factor whether it runs or not.
    static int getMultiplier(SpecialOfferType type);
    // The factor of the free-spins, win and experience offers while they run; 1 otherwise.
    static int getFreeSpinMultiplier();
    static int getWinMultiplier();
    static int getXpMultiplier();
    // Chooses how the offer can be activated now and makes that its current method and values.
    static SpecialOfferActivationMethod getOfferActivationMethodByType(SpecialOfferType type);
    static bool isSpecialOfferActivationMethodVideoAd(SpecialOfferType type);
    const SpecialOfferSettingsModel& getSettings() const { return m_settings; }
    const std::map<std::string, SpecialOfferDataModel>& getOffers() const { return m_offers; }

    // --- Appearances, analytics and ends -------------------------------------------------------------
    // "<Type text><method prefix>_Shown" / "_Activated" of the offer's current method; the method
    // argument is not read.
    static void postOfferAppearanceEvent(SpecialOfferType type, SpecialOfferActivationMethod method);
    static void postOfferActivationEvent(SpecialOfferType type, SpecialOfferActivationMethod method);
    // Counts n more appearances and stores the offer's state.
    static void updateOfferLimitsBy(SpecialOfferType type, int n);
    // Ends a running offer with notification; false without an offer of the kind.
    static bool finishOffer(SpecialOfferType type);

    SpecialOfferActivationMethod getAvailableActivationMethod(const SpecialOfferDataModel& offer) const;
    bool isOfferActivationMethodIAP(const SpecialOfferDataModel& offer) const;
    bool isOfferActivationMethodVideoAd(SpecialOfferActivationMethod method) const;

    // --- Dialogs, the purchase start and the scene's button ------------------------------------------
    // Shows the offer's dialog in `parent` and returns true; the dialog reports its one result to
    // every listener. Otherwise false, and the listeners hear why: NOT_FOUND, ALREADY_ACTIVE,
    // DISABLED, ALREADY_SHOWN (its dialog still exists) or LIMIT_REACHED. countAsShown counts
    // the appearance ("_Shown", the limits, the state file).
    static bool showOfferDialog(engine::Node* parent, SpecialOfferType type, bool countAsShown);
    // Starts the offer bought with a shop item (the store as its method) and confirms it with the
    // success popup; `done` once, when that popup has closed. An offer that runs already starts
    // again from now, so a paid item is never lost. An item no offer names: `done` at once.
    static void startOfferByPendingIAPItemObjectId(engine::Node* layer, const std::string& iapItemObjectId,
                                                   const std::function<void()>& done);
    // The success popup of an offer for its duration; `done` when it has closed (at once when it
    // cannot be shown).
    static void showSpecialOfferSuccessDialog(engine::Node* layer, const SpecialOfferDataModel& offer,
                                              const std::function<void()>& done);
    static SpecialOfferButton* showSpecialOfferButton(engine::Node* parent, const engine::Vec2& position,
                                                      const SpecialOfferButton::ButtonCB& buttonCB,
                                                      const SpecialOfferButton::ShowCB& showCB,
                                                      const SpecialOfferButton::HideCB& hideCB);
    static void hideSpecialOfferButton();
    SpecialOfferButtonManager* getButtonManager() const { return m_buttonManager; }

    // --- Badges of running offers and the banner ----------------------------------------------------
    // The badge of a running free-spins or win offer, shown in the layer and moved by the current
    // banner offset; false without a layer, a running offer or a badge for its kind. Hiding takes
    // off the first badge of the kind; false when none.
    static bool showOfferBadge(engine::Node* layer, SpecialOfferType type);
    static bool hideOfferBadge(SpecialOfferType type);
    // The first badge of the kind (an ISpecialOfferBadge), or null.
    static engine::Node* getActiveBadge(SpecialOfferType type);
    // Each badge registers when it is built and leaves when it is freed.
    void addActiveBadge(ISpecialOfferBadge* badge);
    void removeActiveBadge(ISpecialOfferBadge* badge);
    // One adjustment at a time: a second offset is ignored until the first is discarded.
    static void adjustForBannerView(const engine::Vec2& offset);
    static void discardBannerViewAdjustment();
    // Back to no offset without moving a badge (the lobby, each time it is entered).
    SpecialOfferHandler* resetOfferAdjustment();
    const engine::Vec2& getOfferAdjustment() const { return m_bannerOffset; }

    SpecialOfferHandler(const SpecialOfferHandler&) = delete;
    SpecialOfferHandler& operator=(const SpecialOfferHandler&) = delete;

private:
    friend class Singleton<SpecialOfferHandler>;
    using DialogCreator = std::function<AbstractSpecialOfferDialog*(const SpecialOfferDataModel&)>;
    using BadgeCreator = std::function<ISpecialOfferBadge*(const SpecialOfferDataModel&)>;

    static SpecialOfferHandler* newInstance();
    SpecialOfferHandler();
    ~SpecialOfferHandler() override;
    void init();

    void parseDataRetrievedSuccess(const std::string& tableName, const engine::Value& value) override;
    void parseDataRetrievedFailed(const std::string& error) override;

    void addSearchPaths() const;
    SpecialOfferDataModel* _getOfferByType(SpecialOfferType type);
    void _startOffer(SpecialOfferDataModel& offer, bool notify);
    void _finishOffer(SpecialOfferDataModel& offer, bool notify);
    void _invalidateExpirationChecker();
    void _checkForExpiredOffers(float elapsed);
    void _onSessionStarted();
    void _restoreOffersStates();
    void _notify(const SpecialOfferDataModel* offer, sOfferResponseData::eResponseCode code);
    void _postOfferEvent(const char* eventName, SpecialOfferType type, int64_t secondsLeft, int multiplier);
    void _postOfferAnalyticsEvent(const SpecialOfferDataModel& offer, const std::string& suffix);
    void _postOfferAppearanceEvent(const SpecialOfferDataModel& offer);
    void _postOfferActivationEvent(const SpecialOfferDataModel& offer);
    void registerFactories();
    AbstractSpecialOfferDialog* _buildOfferDialog(SpecialOfferType type, bool countAsShown);
    ISpecialOfferBadge* _buildOfferBadge(SpecialOfferType type);
    // The first listed badge of the kind; with shownOnly, the first still in a layer.
    ISpecialOfferBadge* _findBadge(SpecialOfferType type, bool shownOnly) const;
    // Starts an offer the player paid for with `method`; one already running starts again from
    // now with that method's values, without ending first.
    void _startPaidOffer(SpecialOfferDataModel& offer, SpecialOfferActivationMethod method);
    void _onInformationTextUpdate(bool isEmpty);
    // The multiplier of the offer while it runs, else 1.
    static int runningMultiplier(SpecialOfferType type);

    SpecialOfferModelParser m_offersParser;
    SpecialOfferSettingsParser m_settingsParser;
    SpecialOfferModelDumper m_dumper;
    std::string m_settingsCachePath;
    SpecialOfferSettingsModel m_settings;
    SpecialOfferButtonManager* m_buttonManager = nullptr;  // retained
    std::shared_ptr<IEngineDelegate> m_engineDelegate;
    std::string m_offersCachePath;
    std::map<std::string, SpecialOfferDataModel> m_offers;
    std::map<SpecialOfferType, DialogCreator> m_dialogCreators;
    std::map<SpecialOfferType, BadgeCreator> m_badgeCreators;
    std::vector<SpecialOfferType> m_openDialogTypes;
    std::vector<ISpecialOfferBadge*> m_activeBadges;  // not owned
    engine::Vec2 m_bannerOffset;
    engine::CustomEventListener* m_sessionListener = nullptr;
    engine::CustomEventListener* m_informationTextListener = nullptr;
};
