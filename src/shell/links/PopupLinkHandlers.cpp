/*
 * Keeps the one shared table of callables through which popup links reach the feature handlers.
 * The table is filled by defaults() on first use, handed out by reference through current() and
 * refilled by reset(). Many entries point straight at a handler's static function; small lambdas
 * adapt those that need a singleton, a cast or a popup built first.
 */
#include "shell/links/PopupLinkHandlers.h"

#include "ads/PlacementHandler.h"
#include "commonui/FreeCoinsPopup.h"
#include "commonui/SettingsPopup.h"
#include "commonui/VersionUpdateModule.h"
#include "rewards/BonusGameWheelSpinHandler.h"
#include "rewards/ConsecutiveXDayBonusHandler.h"
#include "rewards/FreeSpinsHandler.h"
#include "shell/EngineDelegate.h"
#include "social/FacebookHandler.h"
#include "social/LeaderboardHandler.h"
#include "store/PurchaseShopHandler.h"
#include "store/SpecialOfferHandler.h"

namespace {

// The function-local static is built on the first call, so the table does not depend on the order
// in which globals of other files are initialized.
PopupLinkHandlers& instance() {
    static PopupLinkHandlers s_handlers = PopupLinkHandlers::defaults();
    return s_handlers;
}

// A popup the opener attaches itself; one that could not be built ends the link at once.
void showOrEnd(BasicPopup* popup, engine::Node* layer, const PopupLinkHandlers::Done& done) {
    // The popup was given done at its creation, but a null popup can never call it, so it is
    // called here.
    if (popup == nullptr) {
        done();
        return;
    }
    popup->showPopup(layer);
}

}  // namespace

// The reference is mutable, so assigning to an entry rebinds it for later calls by the links.
PopupLinkHandlers& PopupLinkHandlers::current() { return instance(); }

// Assigns into the same object, so references from current() stay valid and then see the default
// callables.
void PopupLinkHandlers::reset() { instance() = defaults(); }

// Builds a fresh table and leaves the shared one untouched; instance() and reset() do the storing.
PopupLinkHandlers PopupLinkHandlers::defaults() {
    PopupLinkHandlers handlers;
    handlers.showPurchaseShopUI = PurchaseShopHandler::showPurchaseShopUI;
    handlers.showMiniShopUI = PurchaseShopHandler::showMiniShopUI;
    handlers.showCurrentActiveTimeLimitedPromotion = PurchaseShopHandler::showCurrentActiveTimeLimitedPromotion;
    handlers.getPendingInAppPurchaseItem = PurchaseShopHandler::getPendingInAppPurchaseItem;
    // The state is cast because the entry is declared with an int result, which the pending
    // purchase link compares with 1.
    handlers.getProductsVerificationState = [] {
        return static_cast<int>(PurchaseShopHandler::getInstance()->getProductsVerificationState());
    };
    handlers.removeFromPending = PurchaseShopHandler::removeFromPending;
    handlers.showPendingPurchaseCollectPopup = PurchaseShopHandler::showPendingPurchaseCollectPopup;
    handlers.getWheelSpinStatus = BonusGameWheelSpinHandler::getBonusWheelStatus;
    handlers.performWheelSpinAction = BonusGameWheelSpinHandler::performWheelSpinAction;
    handlers.startSpecialOfferByPendingIAPItemObjectId = SpecialOfferHandler::startOfferByPendingIAPItemObjectId;
    handlers.startWheelSpinOfferByPendingIAPItemObjectId =
        BonusGameWheelSpinHandler::startOfferByPendingIAPItemObjectId;
    handlers.showOfferDialog = SpecialOfferHandler::showOfferDialog;
    handlers.showDaysBonusPopup = ConsecutiveXDayBonusHandler::showDaysBonusPopup;
    handlers.showFreeSpinsPopup = FreeSpinsHandler::showFreeSpinsPopup;
    handlers.showPlacementAt = PlacementHandler::showPlacementAt;
    handlers.showFacebookLoginUI = FacebookHandler::showFacebookLoginUI;
    handlers.askEmailPermission = FacebookHandler::askEmailPermission;
    handlers.showLeaderboardPopup = LeaderboardHandler::showLeaderboardPopup;
    handlers.showSettingsPopup = [](engine::Node* layer, const Done& done) {
        showOrEnd(SettingsPopup::create(done), layer, done);
    };
    handlers.showFreeCoinsPopup = [](engine::Node* layer, const std::shared_ptr<EngineDelegate>& delegate,
                                     const Done& done) {
        showOrEnd(FreeCoinsPopup::create(delegate, done), layer, done);
    };
    handlers.showUpdateAlert = [](engine::Node* parent, const Done& done) {
        VersionUpdateModule::getInstance()->showUpdateAlert(parent, done);
    };
    return handlers;
}
