/*
 * Drives a timed offer from its purchase button to its closing. The offer's activation method
 * selects the button's content and handler; the handler starts a video, spends gems or opens a
 * store purchase, and the outcome comes back as a Code. That code ends in hide, which either puts
 * a follow-up popup in front or passes it to the base class. Store and ad listeners are added only
 * when their action starts and are removed when it ends or when the dialog is destroyed.
 */
#include "store/SpecialOffer/UI/LimitedTimeSpecialOfferDialog.h"

#include <functional>

#include "ads/AdsHandler.h"
#include "commonui/CommonLoadingLayer.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/Currency.h"
#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "core/IEngineDelegate.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/editor/Timeline.h"
#include "engine/events/Event.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "rewards/wheel/OfferSuccessPopup.h"
#include "store/CurrencyHandler/LowCurrencyHandler.h"
#include "store/Product.h"
#include "store/PurchaseShopHandler.h"
#include "store/ShopItemModel.h"
#include "store/SpecialOfferDataModel.h"
#include "store/SpecialOfferHandler.h"

namespace {

constexpr const char* kLogTag = "LimitedTimeSpecialOfferDialog";
constexpr const char* kPurchaseButton = "btnPurchase";
constexpr const char* kVideoContent = "nodeVideoContent";
constexpr const char* kGemContent = "nodeGemContent";
constexpr const char* kCurrencyContent = "nodeCurrencyContent";

using TouchEventType = engine::ui::Widget::TouchEventType;
using Method = SpecialOfferActivationMethod;

// A node the scene should hold; a scene without it logs the miss once and goes on without it.
template <class T>
T* find(const engine::Node* parent, const std::string& name) {
    // A null parent gives null, so lookups can be nested and a missing container simply makes
    // everything below it missing too.
    return parent != nullptr ? UIChildCaster::findChildByNameRecursively<T>(parent, name) : nullptr;
}

void showIfPresent(engine::Node* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

}  // namespace

LimitedTimeSpecialOfferDialog::LimitedTimeSpecialOfferDialog(const SpecialOfferDataModel& offer)
    : AbstractSpecialOfferDialog(offer) {}

LimitedTimeSpecialOfferDialog::~LimitedTimeSpecialOfferDialog() {
    // The dialog may be freed with a video or a purchase still open, so it leaves both listener
    // lists here. The ads handler is not created just for this.
    if (AdsHandler::hasInstance()) {
        AdsHandler::getInstance()->unregisterListener(this);
    }
    removePurchaseShopListeners();
}

// --- Life cycle ------------------------------------------------------------------------------------

bool LimitedTimeSpecialOfferDialog::init(const std::string& csbFile) {
    if (!AbstractSpecialOfferDialog::init(csbFile)) {
        return false;
    }
    m_popupLayer->runAction(m_timeline);
    // If either node is missing, m_popup stays null and the steps below skip their labels and
    // buttons.
    m_popup = find<engine::Node>(find<engine::Node>(m_popupLayer, "centerContainer"), "popup");
    if (m_popup != nullptr) {
        initCloseButton(m_popup, "btnClose");
    }
    // This and the next two calls are virtual. They run from init rather than the constructor so
    // that a subclass's version is the one called, such as the level-up dialog's initMultiplier.
    initPurchaseButton(m_popup);
    initMultiplier();
    initTimer();
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

void LimitedTimeSpecialOfferDialog::onEnter() {
    AbstractSpecialOfferDialog::onEnter();
    // A video may have come or gone since the dialog was built, or since it was last shown.
    SpecialOfferHandler::getOfferActivationMethodByType(m_offer.m_type);
    // Has to follow the call above, because the rebuild reads m_offer.m_activationMethod. This
    // runs on the first showing as well, just after init has built the button once.
    updatePurchaseButton(m_popup);
}

void LimitedTimeSpecialOfferDialog::playPopupAppearSFX() { SoundsHandler::playSfx(kAppearSound, false); }

// The model counts in minutes: 30 gives 1800 seconds. The timer label and the success popup both
// use this value.
int64_t LimitedTimeSpecialOfferDialog::durationSeconds() const { return m_offer.m_values.getTimeInMinutes() * 60; }

// --- Texts -----------------------------------------------------------------------------------------

engine::ui::BitmapText* LimitedTimeSpecialOfferDialog::findMultiplierLabel(bool direct) const {
    if (m_popup == nullptr) {
        return nullptr;
    }
    // The wide search accepts the label at any depth; the direct one accepts only a child of the
    // popup and logs an error when there is none.
    if (!direct) {
        return find<engine::ui::BitmapText>(m_popup, "txtMultiplier");
    }
    auto* label = UIChildCaster::getChildByName<engine::ui::BitmapText>(m_popup, "txtMultiplier");
    if (label == nullptr) {
        engine::log(engine::LogLevel::Error, kLogTag, "no txtMultiplier under popup");
    }
    return label;
}

void LimitedTimeSpecialOfferDialog::initMultiplier() {
    if (engine::ui::BitmapText* label = findMultiplierLabel(false)) {
        CommonModuleUtils::setCaptionAndFitBounds(
            label, "x" + TextUtils::formatWithCommas<int>(m_offer.m_values.getMultiplier(), -1), true);
    }
}

void LimitedTimeSpecialOfferDialog::initTimer() {
    if (auto* label = find<engine::ui::BitmapText>(m_popup, "txtTimer")) {
        CommonModuleUtils::setCaptionAndFitBounds(label, CommonModuleUtils::durationToString(durationSeconds()), true);
    }
}

// --- The purchase button ---------------------------------------------------------------------------

void LimitedTimeSpecialOfferDialog::initPurchaseButton(const engine::Node* node) {
    // May be null. The content builders below accept that, and the listener is then not attached.
    auto* button = find<engine::ui::Button>(node, kPurchaseButton);
    engine::ui::Widget::TouchCallback handler;
    // Each case pairs one handler with the content that explains it, so a new activation method
    // needs both, as well as an entry in the list updatePurchaseButton hides.
    switch (m_offer.m_activationMethod) {
        case Method::VIDEO_AD:
            handler = [this](engine::Ref* sender, TouchEventType type) { onWatchVideoButton(sender, type); };
            initWatchVideoAdButton(button);
            break;
        case Method::SECONDARY_CURRENCY:
            handler = [this](engine::Ref* sender, TouchEventType type) { onSecondaryCurrencyButton(sender, type); };
            initSecondaryCurrencyButton(button);
            break;
        case Method::IAP:
            handler = [this](engine::Ref* sender, TouchEventType type) { onIAPButton(sender, type); };
            initIapPurchaseButton(button);
            break;
        // An offer without a method should not get as far as a dialog; the return leaves the
        // button without a handler.
        case Method::NONE:
            GAME_ASSERT(false, "false && \"Activation method isn't handled here\"");
            return;
    }
    if (button != nullptr) {
        button->addTouchEventListener(handler);
    }
}

void LimitedTimeSpecialOfferDialog::updatePurchaseButton(const engine::Node* node) {
    if (auto* button = find<engine::ui::Button>(node, kPurchaseButton)) {
        // All contents are hidden first because the builder only shows its own. When an offer
        // moves from video to gems, nodeVideoContent would otherwise stay visible beside
        // nodeGemContent.
        for (const char* content : {kVideoContent, kGemContent, kCurrencyContent}) {
            showIfPresent(find<engine::Node>(button, content), false);
        }
    }
    initPurchaseButton(node);
}

void LimitedTimeSpecialOfferDialog::initWatchVideoAdButton(engine::Node* button) {
    engine::Node* content = find<engine::Node>(button, kVideoContent);
    if (auto* label = find<engine::ui::BitmapText>(content, "txtWatchVideo")) {
        CommonModuleUtils::setLocalizedCaptionAndFitBounds(label, "SPECIAL_OFFER/WATCH_VIDEO", true);
    }
    showIfPresent(content, true);
}

void LimitedTimeSpecialOfferDialog::initSecondaryCurrencyButton(engine::Node* button) {
    engine::Node* content = find<engine::Node>(button, kGemContent);
    auto* label = find<engine::ui::BitmapText>(content, "txtGemAmount");
    if (label != nullptr) {
        CommonModuleUtils::setCaptionAndFitBounds(label, TextUtils::formatWithCommas<long long>(m_offer.m_gemPrice, -1),
                                                  true);
        // The gem is placed against the label's left edge, so it has to come after the amount is
        // set and fitted.
        if (engine::Node* gem = find<engine::Node>(content, "gemNode")) {
            CommonModuleUtils::moveToTextLeftCorner(label, gem);
        }
    }
    showIfPresent(content, true);
}

void LimitedTimeSpecialOfferDialog::initIapPurchaseButton(engine::Node* button) {
    engine::Node* content = find<engine::Node>(button, kCurrencyContent);
    if (auto* label = find<engine::ui::BitmapText>(content, "txtPrice")) {
        CommonModuleUtils::setCaptionAndFitBounds(
            label, PurchaseShopHandler::getShopItemPriceByObjectId(m_offer.m_iapItemObjectId), true);
    }
    showIfPresent(content, true);
}

bool LimitedTimeSpecialOfferDialog::purchaseButtonPressed(engine::Ref* sender, TouchEventType type) {
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressScale);
    // The scaling reacts to every touch phase, but the handlers act only on the end of the touch,
    // so one tap triggers one action.
    return type == TouchEventType::Ended;
}

void LimitedTimeSpecialOfferDialog::onWatchVideoButton(engine::Ref* sender, TouchEventType type) {
    if (!purchaseButtonPressed(sender, type)) {
        return;
    }
    SoundsHandler::playSfx(kClickSound, false);
    AdsHandler* ads = AdsHandler::getInstance();
    // Registered before the video is requested, so that an early answer from the ads handler is
    // not lost.
    ads->registerListener(this);
    ads->showVideoAd();
}

void LimitedTimeSpecialOfferDialog::onSecondaryCurrencyButton(engine::Ref* sender, TouchEventType type) {
    if (!purchaseButtonPressed(sender, type)) {
        return;
    }
    SoundsHandler::playSfx(kClickSound, false);
    const long long price = m_offer.m_gemPrice;
    // Having exactly the price is enough: with a price of 50, 50 gems buy the offer and 49 do not.
    // Without an engine delegate the balance is unknown and counts as too low.
    if (m_engineDelegate != nullptr && m_engineDelegate->getCurrentGems() >= price) {
        // The gems are taken before the dialog starts to close, so ACTIVATED always stands for an
        // offer already paid for.
        m_engineDelegate->addGems(-price, true, false, true);
        hideDialog(Code::ACTIVATED);
        return;
    }
    hideDialog(Code::NOT_ENOUGH_GEMS);
}

void LimitedTimeSpecialOfferDialog::onIAPButton(engine::Ref* sender, TouchEventType type) {
    if (!purchaseButtonPressed(sender, type)) {
        return;
    }
    SoundsHandler::playSfx(kClickSound, false);
    addLoadingLayer();
    // The listeners are in place before the purchase starts, so its result finds the dialog.
    addPurchaseListeners();
    PurchaseShopHandler::purchaseForShopItemByObjectId(m_offer.m_iapItemObjectId);
}

void LimitedTimeSpecialOfferDialog::addLoadingLayer() {
    // One purchase at a time: the layer has to be removed by a success, a failure or a cancel
    // before the next one begins.
    GAME_ASSERT(m_loadingLayer == nullptr, "!m_loadingLayer && \"Loading layer already added\"");
    // The purchase runs until the store answers: the back key cannot close the dialog under it.
    CommonLoadingLayer* layer = CommonModuleUtils::getAnswerWaitingLayer();
    // Without a layer the purchase still goes ahead, and removeLoadingLayer later finds nothing to
    // remove.
    if (layer == nullptr) {
        return;
    }
    addChild(layer);
    m_loadingLayer = layer;
}

void LimitedTimeSpecialOfferDialog::removeLoadingLayer() {
    if (m_loadingLayer != nullptr) {
        CommonLoadingLayer* layer = m_loadingLayer;  // forgotten first: the removal may free it
        m_loadingLayer = nullptr;
        layer->removeFromParent(true);
    }
}

// --- The store and the ads -------------------------------------------------------------------------

void LimitedTimeSpecialOfferDialog::onPurchaseSuccess(engine::CustomEvent* event) {
    const auto* product = static_cast<const Product*>(event->getUserData());
    const ShopItemModel* item = PurchaseShopHandler::getShopItemByObjectId(m_offer.m_iapItemObjectId);
    // A missing product or shop item is treated like a foreign purchase: the loading layer and the
    // listeners stay, and the dialog goes on waiting for its own result.
    if (product == nullptr || item == nullptr || product->m_productIdentifier != item->m_productId) {
        engine::log(engine::LogLevel::Info, kLogTag, "a purchase of another item leaves the offer open");
        return;
    }
    removeLoadingLayer();
    removePurchaseShopListeners();
    // Copied into the dialog because hide needs the identifier later, after this event has been
    // handled.
    m_pendingProductId = product->m_productIdentifier;
    hideDialog(Code::ACTIVATED);
}

void LimitedTimeSpecialOfferDialog::onPurchaseFail(engine::CustomEvent* /*event*/) {
    // The dialog itself stays open, so once the layer and listeners are gone the player can press
    // the button again.
    removeLoadingLayer();
    removePurchaseShopListeners();
    if (NormalPopup* popup = PopupFactory::createShopFailedPopup(getParent())) {
        popup->m_pressedButtonCallback = [](NormalPopup::PressedButtonType) {};
    }
}

void LimitedTimeSpecialOfferDialog::onPurchaseCancel(engine::CustomEvent* /*event*/) {
    removeLoadingLayer();
    removePurchaseShopListeners();
}

// Only hidden, not removed: the dialog still has to receive the closing or failure of the video.
void LimitedTimeSpecialOfferDialog::onAdStarted(unsigned /*adType*/) { setVisible(false); }

void LimitedTimeSpecialOfferDialog::onAdClosed(unsigned /*adType*/, bool completed) {
    // Each video request registers again, so the dialog leaves the list as soon as this one is
    // over. A video that was not watched to the end counts as a cancel and may lead to the
    // question in hide.
    AdsHandler::getInstance()->unregisterListener(this);
    // The dialog is out of sight while the video plays: no hide animation.
    hide(completed ? Code::ACTIVATED : Code::CANCELLED);
}

void LimitedTimeSpecialOfferDialog::onAdFailed(unsigned /*adType*/, unsigned /*failSubevent*/) {
    AdsHandler::getInstance()->unregisterListener(this);
    // Input to the dialog is switched off while the failure popup is up; the popup's callback then
    // closes the offer with VIDEO_FAILED.
    removeKeyboardListener();
    disableAllTouches();
    AdsHandler::getInstance()->showAdsFailPopUp(
        whileWaiting(this, [](LimitedTimeSpecialOfferDialog* dialog) { dialog->hide(Code::VIDEO_FAILED); }));
}

// --- The end ---------------------------------------------------------------------------------------

void LimitedTimeSpecialOfferDialog::hide(Code code) {
    // Each option bit switches on one follow-up. A case that breaks goes on to the base hide below
    // with its code unchanged; a case that returns leaves the closing to its popup.
    switch (code) {
        case Code::ACTIVATED:
            // Without this option the activation callback and the pending cleanup below are
            // skipped too, and only the code is passed on.
            if ((m_options & kShowSuccessPopup) == 0) {
                break;
            }
            // The order matters: the offer is started first and only then is its purchase dropped
            // from the pending ones, so an interruption in between leaves the purchase on record.
            callActivationCallback(Code::ACTIVATED);
            removeProductFromPending();
            if (!shouldSuccessDialogBeShown()) {
                break;
            }
            showSpecialOfferSuccessDialog();
            return;
        case Code::NOT_ENOUGH_GEMS:
            if ((m_options & kShowLowGemsPopup) == 0) {
                break;
            }
            showSpecialOfferLowGemsDialog();
            return;
        case Code::CANCELLED:
            if ((m_options & kAskAgainOnClose) == 0) {
                break;
            }
            showSpecialOfferMissingDialog();
            return;
        default:
            break;
    }
    // Reached directly by codes without a follow-up, such as VIDEO_FAILED.
    AbstractSpecialOfferDialog::hide(code);
}

void LimitedTimeSpecialOfferDialog::callActivationCallback(Code code) {
    // The receiver gets a pointer to the offer, not a copy of it.
    if (m_activationCallback) {
        m_activationCallback(sOfferResponseData{&m_offer, code});
    }
}

void LimitedTimeSpecialOfferDialog::removeProductFromPending() {
    // The store keeps a paid purchase until what it bought was given: here, once the offer runs.
    if (m_offer.m_activationMethod == Method::IAP && !m_pendingProductId.empty()) {
        PurchaseShopHandler::removeFromPending(m_pendingProductId);
    }
}

bool LimitedTimeSpecialOfferDialog::shouldSuccessDialogBeShown() const {
    // False for one combination only: a video offer that is not timed. It has no duration to
    // confirm, so hide closes it at once; a timed video offer and any gem or store offer get the
    // popup.
    return !(m_offer.m_activationMethod == Method::VIDEO_AD && !m_offer.m_isTimed);
}

void LimitedTimeSpecialOfferDialog::showSpecialOfferSuccessDialog() {
    OfferSuccessPopup::showThen(m_container, durationSeconds(),
                                whileWaiting(this, [](LimitedTimeSpecialOfferDialog* dialog) {
                                    // Calls the base version by name. The override would run the
                                    // activation callback a second time and open another success
                                    // popup.
                                    dialog->AbstractSpecialOfferDialog::hide(Code::ACTIVATED);
                                }));
}

void LimitedTimeSpecialOfferDialog::showSpecialOfferLowGemsDialog() {
    // Closing the low-gems popup brings the offer back, so a player who has bought gems can try
    // again.
    LowCurrencyHandler::showLowCurrencyPopup(
        Currency::GEMS, m_container, whileWaiting(this, [](LimitedTimeSpecialOfferDialog* dialog) { dialog->reshow(); }));
}

void LimitedTimeSpecialOfferDialog::showSpecialOfferMissingDialog() {
    NormalPopup* popup = PopupFactory::createSpecialOfferMissingPopup(m_container);
    // If the question cannot be shown, the dialog still has to close, so the cancel is completed
    // directly.
    if (popup == nullptr) {
        AbstractSpecialOfferDialog::hide(Code::CANCELLED);
        return;
    }
    // The negative button goes back to the offer; confirming or closing the question leaves it.
    popup->m_pressedButtonCallback =
        whileWaiting(this, [](LimitedTimeSpecialOfferDialog* dialog, NormalPopup::PressedButtonType pressed) {
            if (pressed == NormalPopup::PressedButtonType::Negative) {
                dialog->reshow();
            } else {
                // The base version again: the override would answer CANCELLED by asking the same
                // question once more.
                dialog->AbstractSpecialOfferDialog::hide(Code::CANCELLED);
            }
        });
}
