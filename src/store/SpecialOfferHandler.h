#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/base/Types.h"
#include "engine/base/WeakRef.h"
#include "store/SpecialOfferButton.h"
#include "store/SpecialOfferActivationMethod.h"
#include "store/SpecialOfferDataModel.h"
#include "store/SpecialOfferType.h"

class IEngineDelegate;
class ISpecialOfferListener;
struct sOfferResponseData;

namespace engine {
class Node;
}

// The special offers' entry point for the scenes and the offer listeners: it places the one
// special-offer button of a scene, keeps the offers it is told about and announces results to
// the registered listeners. It shows no offer dialog. Main thread only.
class SpecialOfferHandler : public Singleton<SpecialOfferHandler> {
public:
    // Creates the scene's button at the position in the parent; once per scene.
    static SpecialOfferButton* showSpecialOfferButton(engine::Node* parent, const engine::Vec2& position,
                                                      SpecialOfferButton::ButtonCB onPressed,
                                                      SpecialOfferButton::ShowCB onShow,
                                                      SpecialOfferButton::HideCB onHide);

    // Starts the offer bought with a shop item in an earlier session; `done` once it runs. No
    // offer is configured, so none names the item: `done` at once, nothing started.
    static void startOfferByPendingIAPItemObjectId(engine::Node* layer, const std::string& iapItemObjectId,
                                                   const std::function<void()>& done);

    // Every registered listener hears every result, whatever offer it concerns.
    // Appends the listener unless it is already registered.
    static void registerListener(ISpecialOfferListener* listener);
    // Removes the first occurrence; an unknown listener is ignored.
    static void unregisterListener(ISpecialOfferListener* listener);
    // Tells the listeners registered when the call began; one that unregisters meanwhile is skipped.
    static void notifyListeners(const sOfferResponseData& result);
    static bool isListenerRegistered(const ISpecialOfferListener* listener);

    // The one handler (getInstance()) keeps what belongs to it rather than to the scene's button.
    // Start-up: keeps the player's wallet as the offers see it.
    static void initialize(const std::shared_ptr<IEngineDelegate>& engine) { getInstance()->m_engineDelegate = engine; }
    const std::shared_ptr<IEngineDelegate>& getEngineDelegate() const { return m_engineDelegate; }
    void resetEngineDelegate() { m_engineDelegate.reset(); }
    // How far the offer views are moved aside (for a banner); back to zero, e.g. when the lobby opens.
    SpecialOfferHandler* resetOfferAdjustment();
    const engine::Vec2& getOfferAdjustment() const { return m_offerAdjustment; }
    void setOfferAdjustment(const engine::Vec2& offset) { m_offerAdjustment = offset; }

    // --- Offers that features propose (tap-a-tile, ...) ----------------------------------------
    // What the handler knows of one configured offer, recorded with setOfferState (no offer
    // configuration is read).
    struct sOfferState {
        bool isEnabled = true;
        bool isActive = false;        // running now
        bool isWithinLimits = true;   // both show limits allow another showing
        bool needsVideoAd = false;    // its current activation method is the video ad
    };
    static void setOfferState(SpecialOfferType kind, const sOfferState& state);
    // What else a configured offer carries, recorded the same way (after setOfferState).
    struct sOfferValues {
        int multiplier = 1;  // the offer's factor, whether it runs or not
        // The method the offer is activated by when it is not the video ad.
        SpecialOfferActivationMethod otherActivationMethod = SpecialOfferActivationMethod::IAP;
        std::string name;  // names its analytics events
    };
    static void setOfferValues(SpecialOfferType kind, const sOfferValues& values);
    static void removeAllOffers();

    // Each false when no offer of the kind is configured.
    static bool isOfferEnabled(SpecialOfferType kind);
    static bool isOfferActive(SpecialOfferType kind);
    static bool checkOfferLimits(SpecialOfferType kind);
    static bool isSpecialOfferActivationMethodVideoAd(SpecialOfferType kind);
    // The offer's factor whether it runs or not; 1 when no offer of the kind is configured.
    static int getMultiplier(SpecialOfferType kind);
    // Chooses how the offer is activated now and makes that its current method: the video ad
    // when the offer needs one, else its other method; NONE when no offer is configured.
    static SpecialOfferActivationMethod getOfferActivationMethodByType(SpecialOfferType kind);
    // The analytics events "<name><method>_Shown" and "<name><method>_Activated" of the offer,
    // named by its current method ("_VideoAd", "_Gems", "_IAP"); the method argument is not
    // read. Nothing when no offer of the kind is configured.
    static void postOfferAppearanceEvent(SpecialOfferType kind, SpecialOfferActivationMethod method);
    static void postOfferActivationEvent(SpecialOfferType kind, SpecialOfferActivationMethod method);
    // Counts `count` more showings against the offer's limits; nothing when none is configured.
    // No limits are configured: only the count is kept.
    static void updateOfferLimitsBy(SpecialOfferType kind, int count);
    static int getOfferLimitsCount(SpecialOfferType kind);
    // No offer dialog is built, so every registered listener gets its result at once:
    // the offer of the kind (null when none is configured) with NOT_FOUND, DISABLED,
    // ALREADY_ACTIVE or LIMIT_REACHED. Returns whether a dialog is shown: false.
    static bool showOfferDialog(engine::Node* parent, SpecialOfferType kind, bool countShowing);

    SpecialOfferHandler(const SpecialOfferHandler&) = delete;
    SpecialOfferHandler& operator=(const SpecialOfferHandler&) = delete;

    // --- Running offers as the game scene shows them -------------------------------------------
    // Posted with an sOfferEventData when an offer starts, every second while offers run, and
    // when one expires.
    static constexpr const char* kOfferStartEvent = "OFFER_START";
    static constexpr const char* kOfferTimerTickEvent = "OFFER_TIMER_TICK";
    static constexpr const char* kOfferEndEvent = "OFFER_END";

    // isOfferActive (above) also answers for the running offers.
    // Seconds left of that offer, negative once overrun; 0 when no such offer runs.
    static long long getOfferTimeLeft(SpecialOfferType type);
    // The experience offer's multiplier while it runs, else 1.
    static int getXpMultiplier();
    // The win offer's multiplier while it runs, else 1.
    static int getWinMultiplier();
    // The free-spins offer's multiplier while it runs, else 1.
    static int getFreeSpinMultiplier();
    // The running offers are set here (the host and tests), each with its time left and
    // multiplier; no offer runs on a timing of its own.
    static void setRunningOffer(SpecialOfferType type, long long secondsLeft, int multiplier);
    static void endRunningOffer(SpecialOfferType type);

    // A badge node per offer kind, drawn in the layer and moved by the current banner offset;
    // false when no layer is given. Hiding removes the first badge of the kind; false when none.
    static bool showOfferBadge(engine::Node* layer, SpecialOfferType type);
    static bool hideOfferBadge(SpecialOfferType type);
    static engine::Node* getActiveBadge(SpecialOfferType type);
    // One adjustment at a time: a second offset is ignored until the first is discarded.
    static void adjustForBannerView(const engine::Vec2& offset);
    static void discardBannerViewAdjustment();
    // Back to no running offer, no badge and no offset (tests).
    static void resetRunningOffers();

private:
    friend class Singleton<SpecialOfferHandler>;
    SpecialOfferHandler() = default;

    struct RunningOffer {
        long long secondsLeft = 0;
        int multiplier = 1;
    };
    struct ActiveBadge {
        SpecialOfferType type;
        engine::WeakRef<engine::Node> node;  // dies with the layer it was drawn in
    };

    engine::Vec2 m_offerAdjustment;
    std::shared_ptr<IEngineDelegate> m_engineDelegate;

    struct sConfiguredOffer {
        SpecialOfferDataModel model;
        sOfferState state;
        sOfferValues values;
        SpecialOfferActivationMethod currentActivationMethod = SpecialOfferActivationMethod::NONE;
        int limitsCount = 0;
    };
    static void postOfferEvent(SpecialOfferType kind, const char* suffix);
    // The running offer's multiplier, 1 while no offer of that type runs.
    static int runningMultiplier(SpecialOfferType type);
    std::map<SpecialOfferType, sConfiguredOffer> m_configuredOffers;
    std::map<SpecialOfferType, RunningOffer> m_runningOffers;
    std::vector<ActiveBadge> m_activeBadges;
};
