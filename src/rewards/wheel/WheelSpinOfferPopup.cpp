/*
 * Offers one way to pay for a wheel extra and reports the outcome once through the close callback.
 * The method is chosen at init from the offer's settings, the store, the ad supply and the player;
 * the pay button then shows that method's content and gets its handler. Gems are settled at once,
 * while a video or a purchase answers later through listeners that are registered just before the
 * request. Final outcomes pass through hideDialog(), where m_isClosing shuts out later taps and
 * answers; a failed ad or a lack of gems only hides the popup for a while.
 */
#include "rewards/wheel/WheelSpinOfferPopup.h"

#include <utility>

#include "ads/AdsHandler.h"
#include "commonui/CommonLoadingLayer.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/Currency.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "core/IEngineDelegate.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "store/CurrencyHandler/LowCurrencyHandler.h"
#include "store/Product.h"
#include "store/PurchaseShopHandler.h"
#include "store/ShopItemModel.h"

namespace {

constexpr const char* kLogTag = "WheelSpinOfferPopup";

using TouchEventType = engine::ui::Widget::TouchEventType;

bool isEnded(TouchEventType type) { return type == TouchEventType::Ended; }

}  // namespace

WheelSpinOfferPopup::WheelSpinOfferPopup(const WheelSpinOfferModel* model,
                                         std::shared_ptr<IEngineDelegate> engineDelegate,
                                         WheelSpinOfferCloseCB closeCallback)
    : m_model(model), m_engineDelegate(std::move(engineDelegate)), m_closeCallback(std::move(closeCallback)) {}

// Covers a popup that is destroyed without passing through hideDialog(). The ads service is asked
// for only if it still has an instance.
WheelSpinOfferPopup::~WheelSpinOfferPopup() {
    if (AdsHandler::hasInstance()) {
        AdsHandler::getInstance()->unregisterListener(this);
    }
    removePurchaseShopListeners();
}

// --- Life cycle ---------------------------------------------------------------------------------

bool WheelSpinOfferPopup::init(const std::string& sceneName) {
    // The null check has to come before the choice of method, which dereferences the model.
    if (!BasicPopup::init(sceneName) || m_model == nullptr) {
        return false;
    }
    // Chosen once and kept: the button, its handler and the close callback all use this value,
    // even if an ad becomes available or runs out while the popup is open.
    m_preferredMethod = getPreferableActivationMethod(*m_model);
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

void WheelSpinOfferPopup::showDialog(engine::Node* parent) { showPopup(parent); }

// Has two ways out. A lack of gems is a detour: the popup hides, the low currency popup opens, and
// the offer returns with m_isClosing still false, so the player can pay again. The other statuses
// are final and reach the callback only after the hide animation.
void WheelSpinOfferPopup::hideDialog(CloseStatus status) {
    if (m_isClosing) {
        return;
    }
    if (status == CloseStatus::NOT_ENOUGH_CURRENCY) {
        // The captured reference keeps the popup alive through the animation and for as long as
        // the low currency popup holds its callback.
        engine::RefPtr<WheelSpinOfferPopup> keep(this);
        playHideAnimation([keep] {
            LowCurrencyHandler::showLowCurrencyPopup(Currency::GEMS, keep->getParent(), [keep] { keep->showAgain(); });
        });
        return;
    }
    // Set before the listeners go and the animation starts, so a tap during the hide cannot pay or
    // close a second time.
    m_isClosing = true;
    stopListening();
    hide([this, status] {
        if (m_closeCallback) {
            m_closeCallback(status, m_model, m_preferredMethod);
        }
    });
}

void WheelSpinOfferPopup::playPopupAppearSFX() { SoundsHandler::playSfx(kAppearSound, false); }

// Checks the flag itself, although hideDialog() does too, so that a repeated close makes no second
// click sound.
void WheelSpinOfferPopup::closePopupImpl() {
    if (m_isClosing) {
        return;
    }
    playButtonClickSFX();
    hideDialog(CloseStatus::CLOSED);
}

// Runs when another popup has been dismissed. By then the offer may have been taken out of its
// scene, and without a parent it stays away.
void WheelSpinOfferPopup::showAgain() {
    if (!m_isClosing && getParent() != nullptr) {
        show();
    }
}

// Drops what a payment may have left behind, whichever method was used, so that a final close need
// not know how far the payment got.
void WheelSpinOfferPopup::stopListening() {
    if (AdsHandler::hasInstance()) {
        AdsHandler::getInstance()->unregisterListener(this);
    }
    removePurchaseShopListeners();
    removeLoadingLayer();
}

// --- The activation rule ------------------------------------------------------------------------

WheelSpinOfferPopup::ActivationMethod WheelSpinOfferPopup::getPreferableActivationMethod(
    const WheelSpinOfferModel& offer) const {
    // The order of the checks is the fallback chain: purchase, then video, then gems. An IAP offer
    // whose item is not on sale becomes a video offer if an ad is ready and the player is not a
    // paying one, otherwise a gems offer. A gems offer is settled before the video check and never
    // turns into another method.
    GAME_ASSERT(offer.m_activationMethod != ActivationMethod::NONE,
                "ActivationMethod should be defined for Wheel Special offer");
    if (isOfferActivationMethodIAP(offer)) {
        return ActivationMethod::IAP;
    }
    if (offer.m_activationMethod == ActivationMethod::SECONDARY_CURRENCY) {
        return ActivationMethod::SECONDARY_CURRENCY;
    }
    if (isOfferActivationMethodVideoAd(offer)) {
        return ActivationMethod::VIDEO_AD;
    }
    return ActivationMethod::SECONDARY_CURRENCY;
}

bool WheelSpinOfferPopup::isOfferActivationMethodIAP(const WheelSpinOfferModel& offer) {
    if (offer.m_activationMethod != ActivationMethod::IAP) {
        return false;
    }
    // An IAP offer without an item id is a configuration error and not a reason to fall back; an
    // id the store does not have is.
    GAME_ASSERT(!offer.m_iap.empty(), "iapItemObjectID shouldn't be empty.");
    if (!PurchaseShopHandler::isItemAvailableWithSuchObjectId(offer.m_iap)) {
        return false;
    }
    const ShopItemModel* item = PurchaseShopHandler::getShopItemByObjectId(offer.m_iap);
    // Being on sale is not enough: the item must also be of the special offer reward type, or the
    // offer falls back.
    return item != nullptr && item->m_rewardType == ShopItemRewardType::SPECIAL_OFFER;
}

bool WheelSpinOfferPopup::isOfferActivationMethodVideoAd(const WheelSpinOfferModel& offer) const {
    // Refuses only gems offers by method, so an IAP offer that lost its item can still get a
    // video. Paying users are not offered ads; without a delegate the player counts as not paying.
    if (offer.m_activationMethod == ActivationMethod::SECONDARY_CURRENCY ||
        (m_engineDelegate != nullptr && m_engineDelegate->isPayingUser())) {
        return false;
    }
    return AdsHandler::getInstance()->isVideoAdFill();
}

// --- The pay button -----------------------------------------------------------------------------

bool WheelSpinOfferPopup::setupPayButton(engine::ui::Button* payButton) {
    engine::Node* gems = RequiredNode::child<engine::Node>(payButton, "nodeGemContent");
    engine::Node* video = RequiredNode::child<engine::Node>(payButton, "nodeVideoContent");
    engine::Node* currency = RequiredNode::child<engine::Node>(payButton, "nodeCurrencyContent");
    engine::ui::Widget::TouchCallback pay;
    engine::Node* shown = nullptr;
    // Each case picks the content to show and the handler to attach; both are applied after the
    // switch. NONE leaves before that, with the button unchanged.
    switch (m_preferredMethod) {
        case ActivationMethod::IAP: {
            shown = currency;
            CommonModuleUtils::setCaptionAndFitBounds(
                RequiredNode::child<engine::ui::BitmapText>(currency, "txtAmount"),
                PurchaseShopHandler::getShopItemPriceByObjectId(m_model->m_iap), true);
            pay = [this](engine::Ref* sender, TouchEventType type) { onIAPButton(sender, type); };
            break;
        }
        case ActivationMethod::SECONDARY_CURRENCY: {
            shown = gems;
            auto* amount = RequiredNode::child<engine::ui::BitmapText>(gems, "txtGemAmount");
            // The caption comes from the same field that onSecondaryCurrencyButton() charges, so
            // the price shown is the price taken.
            CommonModuleUtils::setCaptionAndFitBounds(amount, CommonModuleUtils::getStringFromInt(m_model->m_gemsPrice),
                                                      true);
            // Comes after the caption is set, because the icon is placed by the left edge of the
            // text, which moves with its length.
            CommonModuleUtils::moveToTextLeftCorner(amount, RequiredNode::child<engine::Node>(gems, "gemIcon"));
            pay = [this](engine::Ref* sender, TouchEventType type) { onSecondaryCurrencyButton(sender, type); };
            break;
        }
        case ActivationMethod::VIDEO_AD:
            shown = video;
            pay = [this](engine::Ref* sender, TouchEventType type) { onWatchVideoButton(sender, type); };
            break;
        case ActivationMethod::NONE:
            return false;
    }
    // `shown` is one of the three nodes here, so exactly one content stays visible.
    for (engine::Node* content : {gems, video, currency}) {
        content->setVisible(content == shown);
    }
    payButton->addTouchEventListener(pay);
    return true;
}

// --- Paying -------------------------------------------------------------------------------------

void WheelSpinOfferPopup::onWatchVideoButton(engine::Ref* sender, TouchEventType type) {
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressScale);
    if (!isEnded(type) || m_isClosing) {
        return;
    }
    SoundsHandler::playSfx(kClickSound, false);
    AdsHandler* ads = AdsHandler::getInstance();
    // Registered only for the ad that is about to show, and before the request, so that its answer
    // finds the listener.
    ads->registerListener(this);
    ads->showVideoAd();
}

void WheelSpinOfferPopup::onAdStarted(unsigned /*adType*/) {}

// An ad closed early gives no reward and closes the offer just as the close button would; the
// popup does not come back for another try.
void WheelSpinOfferPopup::onAdClosed(unsigned /*adType*/, bool giveReward) {
    AdsHandler::getInstance()->unregisterListener(this);
    hideDialog(giveReward ? CloseStatus::VIDEO_AD_WATCHED : CloseStatus::CLOSED);
}

// Unlike an ad closed early, a failure is not reported to the close callback: the offer returns
// and the player may try again or close it.
void WheelSpinOfferPopup::onAdFailed(unsigned /*adType*/, unsigned /*failSubevent*/) {
    AdsHandler::getInstance()->unregisterListener(this);
    if (m_isClosing) {
        return;
    }
    engine::RefPtr<WheelSpinOfferPopup> keep(this);
    playHideAnimation([keep] {
        // The ads service answers once whether or not it could show its popup (no popup layer,
        // or one already up), so the offer always comes back and the wheel's action goes on.
        AdsHandler::getInstance()->showAdsFailPopUp([keep] { keep->showAgain(); });
    });
}

void WheelSpinOfferPopup::onSecondaryCurrencyButton(engine::Ref* sender, TouchEventType type) {
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressScale);
    if (!isEnded(type) || m_isClosing) {
        return;
    }
    SoundsHandler::playSfx(kClickSound, false);
    // Widened to 64 bits for the comparison and the negation. With a price of 100, a player with
    // 120 gems is charged 100 and the offer closes as paid; a player with 99 is sent to the low
    // currency popup.
    const long long price = m_model->m_gemsPrice;
    if (m_engineDelegate != nullptr && m_engineDelegate->getCurrentGems() >= price) {
        // The gems are taken here, before the close, so PAID_WITH_GEMS tells the callback of a
        // charge already made.
        m_engineDelegate->addGems(-price, false, false, true);
        hideDialog(CloseStatus::PAID_WITH_GEMS);
        return;
    }
    // Also reached without a delegate, since no balance can then be read.
    hideDialog(CloseStatus::NOT_ENOUGH_CURRENCY);
}

void WheelSpinOfferPopup::onIAPButton(engine::Ref* sender, TouchEventType type) {
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressScale);
    if (!isEnded(type) || m_isClosing) {
        return;
    }
    // Goes up before the purchase starts, so the popup waits under it for the store's answer.
    addLoadingLayer();
    SoundsHandler::playSfx(kClickSound, false);
    GAME_ASSERT(!m_model->m_iap.empty(), "IAP  id should be set. Catch this before showing dialog");
    // Must precede the purchase call, or an answer given during that call would find no listener.
    addPurchaseListeners();
    PurchaseShopHandler::purchaseForShopItemByObjectId(m_model->m_iap);
}

void WheelSpinOfferPopup::onPurchaseSuccess(engine::CustomEvent* event) {
    const auto* product = static_cast<const Product*>(event->getUserData());
    const ShopItemModel* item = PurchaseShopHandler::getShopItemByObjectId(m_model->m_iap);
    // Another purchase that ends meanwhile (a pending one, a shop's) is not this offer's.
    if (product == nullptr || item == nullptr || product->m_productIdentifier != item->m_productId) {
        engine::log(engine::LogLevel::Info, kLogTag, "a purchase of another item leaves the offer open");
        return;
    }
    removeLoadingLayer();
    removePurchaseShopListeners();
    hideDialog(CloseStatus::PURCHASED);
}

// The offer stays open with its button in place. Taking the layer away also clears its pointer,
// which addLoadingLayer() requires to be null on the next try.
void WheelSpinOfferPopup::onPurchaseFail(engine::CustomEvent* /*event*/) {
    removeLoadingLayer();
    removePurchaseShopListeners();
}

void WheelSpinOfferPopup::onPurchaseCancel(engine::CustomEvent* /*event*/) {
    removeLoadingLayer();
    removePurchaseShopListeners();
}

void WheelSpinOfferPopup::addLoadingLayer() {
    GAME_ASSERT(m_loadingLayer == nullptr, "Loading layer already added");
    // As in the shop, the store's answer (success, failure or cancel) takes it away; until then
    // the offer cannot close under a purchase that runs.
    CommonLoadingLayer* layer = CommonModuleUtils::getAnswerWaitingLayer();
    // Without a layer the purchase still goes on; removeLoadingLayer() then finds nothing to
    // remove.
    if (layer == nullptr) {
        return;
    }
    addChild(layer);
    m_loadingLayer = layer;
}

// May be called when no layer is up: a successful purchase comes here first directly and then
// again through stopListening().
void WheelSpinOfferPopup::removeLoadingLayer() {
    if (m_loadingLayer != nullptr) {
        // Forgotten first: removal may release the layer.
        CommonLoadingLayer* layer = m_loadingLayer;
        m_loadingLayer = nullptr;
        layer->removeFromParent(true);
    }
}
