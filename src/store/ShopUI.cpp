/*
 * Runs a purchase popup from opening to reward. loadShopUI either shows the verified catalogue or
 * puts up an overlay until a product event arrives; a pressed cell then calls purchaseItem, and
 * the store's answer comes back through the onPurchase handlers. Three pieces of state tie these
 * steps together: m_isPurchaseInProgress, m_purchasedItem and the popup's own visibility, which
 * decide whether an event still concerns this popup. A successful purchase hides the popup behind
 * a collect popup, whose callback delivers the reward and removes this one. The overlay is a child
 * of the popup's parent, so it has to be taken down separately.
 */
#include "store/ShopUI.h"

#include <cstdio>
#include <utility>

#include "commonui/CollectPopup.h"
#include "commonui/CommonLoadingLayer.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Timeline.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "services/analytics/AnalyticsHandler.h"
#include "store/IAPHandler.h"
#include "store/Product.h"
#include "store/ShopCellUI.h"

namespace {

constexpr const char* kLogTag = "ShopUI";

// Prices go to the analytics as decimal text with six decimals.
std::string priceText(float price) {
    // The longest float needs a sign, 39 digits, a point and six decimals, 47 characters in all,
    // so the buffer cannot cut a price short. 4.99f becomes "4.990000".
    char text[64];
    std::snprintf(text, sizeof(text), "%f", static_cast<double>(price));
    return text;
}

void postItemEvent(const char* eventName, const ShopItemModel& item) {
    AnalyticsHandler::Params params{{"event_name", engine::Value(eventName)},
                                    {"amount", engine::Value(priceText(item.m_price))},
                                    {"content_id", engine::Value(item.m_productId)},
                                    {"currency", engine::Value(item.m_currencyCode)}};
    AnalyticsHandler::postBusinessEvent(params, true);
}

}  // namespace

ShopUI::ShopUI(const RewardCallback& callback) : m_callback(callback) {}

// The overlay hangs on the parent and would outlast this popup if it were not removed here. The
// releases pair with the retains in loadShopCellsUI.
ShopUI::~ShopUI() {
    removePurchaseShopListeners();
    removeLoadingLayer();
    for (ShopCellUI* cell : m_cells) {
        cell->release();
    }
}

// A missing scene is found before the sprite sheet is loaded, and the purchase listeners are added
// last, once the popup has been built and its timeline runs.
bool ShopUI::init(const std::string& sceneFile) {
    if (engine::FileUtils::getInstance()->fullPathFor(sceneFile).empty()) {
        return false;  // the opener reports it
    }
    // The cells' pack icons are frames of this sheet.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile(kPackIconSheet);
    if (!BasicPopup::init(sceneFile)) {
        return false;
    }
    adjustPopupScale();
    initDefaultAnimations("Appear", "Idle", "Disappear");
    m_popupLayer->runAction(m_timeline);
    addPurchaseListeners();
    return true;
}

engine::Node* ShopUI::findPopupBody() const {
    return UIChildCaster::getChildByName<engine::Node>(
        UIChildCaster::getChildByName<engine::Node>(m_popupLayer, "centerContainer"), "popup");
}

void ShopUI::loadShopUI() {
    PurchaseShopHandler* store = PurchaseShopHandler::getInstance();
    if (store->getProductsVerificationState() == ProductsVerificationState::VERIFIED) {
        showShopWithItems(store->getShopItems());
        return;
    }
    // The overlay goes up before the request starts, so that an answer arriving during the call
    // finds it and can take it down.
    addLoadingLayer();
    store->startInappProductsVerification();
}

// m_cellCount must be set before this runs, as it gives the names looked up: 3 means shopItem_1 to
// shopItem_3. A cell that cannot be created is skipped and the later ones move up, so without
// shopItem_2 the second entry of m_cells is shopItem_3. Cells are appended, so a second call would
// add them again.
void ShopUI::loadShopCellsUI(engine::Node* container) {
    for (int32_t i = 1; i <= m_cellCount; ++i) {
        const std::string name = "shopItem_" + std::to_string(i);
        ShopCellUI* cell = ShopCellUI::create(UIChildCaster::getChildByName<engine::Node>(container, name),
                                              [this](const ShopItemModel& item) { purchaseItem(item); });
        if (cell != nullptr) {
            cell->retain();
            m_cells.push_back(cell);
        }
    }
}

// Pairs cells and items by index and can be run again for a new catalogue. With 3 cells and 2
// items the third cell is hidden; with 4 items the last one gets no cell. Each filled cell posts a
// view event on every run.
void ShopUI::setupShopCellsUI() {
    for (size_t i = 0; i < m_cells.size() && i < static_cast<size_t>(m_cellCount); ++i) {
        ShopCellUI* cell = m_cells[i];
        if (i < m_items.size()) {
            cell->setItemVisible(true);
            cell->setupShopCellWithItem(m_items[i], static_cast<int>(i));
            cell->startAnimation();
            postItemEvent("content_view", m_items[i]);
        } else {
            cell->setItemVisible(false);
        }
    }
}

void ShopUI::showOnce() {
    if (m_shown) {
        return;
    }
    // Set before show(), so that a catalogue arriving during the show sequence does not start it a
    // second time.
    m_shown = true;
    show();
}

void ShopUI::purchaseItem(const ShopItemModel& item) {
    m_isPurchaseInProgress = true;
    postItemEvent("initiated_checkout", item);
    // Kept as a copy because the store answers later: the handlers compare its product id with the
    // event's, and purchaseFinished reads the reward from it.
    m_purchasedItem = item;
    addLoadingLayer();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        EventNames::MANAGED_BACKGROUND_TASK_STARTED);
    if (IAPHandler* iap = PurchaseShopHandler::getInstance()->getIAPHandler()) {
        iap->purchase(m_purchasedItem.m_productId);
    }
}

// Unlocks the popup first, then locks it again when there is something to collect. The second lock
// lasts until the collect popup's callback removes this popup, and keeps the back button from
// closing it meanwhile.
void ShopUI::purchaseFinished(bool success) {
    m_isPurchaseInProgress = false;
    removeLoadingLayer();
    if (!success) {
        return;
    }
    if (m_purchasedItem.m_rewardAmount <= 0 || m_purchasedItem.m_rewardType == ShopItemRewardType::SPECIAL_OFFER) {
        // Nothing a collect popup can show; the purchase stays pending for a later collect.
        engine::log(engine::LogLevel::Error, kLogTag, "no collect for %s: the item grants no coins or gems",
                    m_purchasedItem.m_productId.c_str());
        return;
    }
    m_isPurchaseInProgress = true;
    // The callback holds this reference, so the popup outlives its removal from the parent for as
    // long as the collect popup may still call back.
    engine::RefPtr<ShopUI> self(this);
    const std::string productId = m_purchasedItem.m_productId;
    CollectPopup* collect = CollectPopup::create(
        getParent(), "shop_success", "shop_success_text", m_purchasedItem.m_rewardAmount,
        PurchaseShopHandler::shopItemRewardTypeToCurrency(m_purchasedItem.m_rewardType),
        [self, productId](Currency currency, long long amount) {
            // The caller credits inside the callback; the delivered mark joins the same write.
            PurchaseShopHandler::deliverPurchase(productId, self->takeCallback(), currency, amount);
            self->removeFromParent();
        });
    // Without a collect popup the shop stays visible and can be used again. This branch delivers
    // nothing, since deliverPurchase is called from the callback above.
    if (collect == nullptr) {
        m_isPurchaseInProgress = false;
        return;
    }
    // Hidden, not removed: the popup has to stay until the reward is collected. Being invisible
    // also makes the three purchase handlers ignore further events, which the progress flag, still
    // true here, would let through.
    setVisible(false);
}

// Does nothing while an overlay is already up or while the popup has no parent to put it on. The
// retain keeps the pointer valid even if the parent drops its children first.
void ShopUI::addLoadingLayer() {
    if (m_loadingLayer != nullptr || getParent() == nullptr) {
        return;
    }
    m_loadingLayer = CommonModuleUtils::getLoadingLayer(nullptr);
    if (m_loadingLayer == nullptr) {
        return;
    }
    m_loadingLayer->retain();
    getParent()->addChild(m_loadingLayer);
}

void ShopUI::removeLoadingLayer() {
    if (m_loadingLayer == nullptr) {
        return;
    }
    engine::Node* layer = m_loadingLayer;
    // Cleared before the layer is detached, so a call made during the removal finds nothing left
    // to release.
    m_loadingLayer = nullptr;
    layer->removeFromParent();
    layer->release();
}

void ShopUI::closePopup(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType touchType) {
    if (touchType != engine::ui::Widget::TouchEventType::Ended) {
        return;
    }
    removeLoadingLayer();
    playButtonClickSFX();
    hide({});
}

// A close by the back button takes the same path as a finished touch on the close button.
void ShopUI::onBackButtonPressed() {
    if (m_isPurchaseInProgress) {
        return;
    }
    closePopup(nullptr, engine::ui::Widget::TouchEventType::Ended);
}

void ShopUI::onFrameEvent(engine::TimelineEvent* frame) {
    BasicPopup::onFrameEvent(frame);
    if (frame != nullptr && frame->getEvent() == kGlitterFrameEvent) {
        SoundsHandler::playSfx(kGlitterSound);
    }
}

void ShopUI::playPopupAppearSFX() { SoundsHandler::playSfx(kAppearSound); }

// The four show and hide hooks switch the timeline between 2.5 while the popup moves and 2 at
// rest. Each sets the speed before the base handler runs, so whatever that handler starts already
// plays at it.
void ShopUI::onShowStarted() {
    m_timeline->setSpeed(kMovingTimelineSpeed);
    BasicPopup::onShowStarted();
}

void ShopUI::onShowFinished() {
    m_timeline->setSpeed(kRestingTimelineSpeed);
    BasicPopup::onShowFinished();
}

void ShopUI::onHideStarted() {
    m_timeline->setSpeed(kMovingTimelineSpeed);
    BasicPopup::onHideStarted();
}

void ShopUI::onHideFinished() {
    m_timeline->setSpeed(kRestingTimelineSpeed);
    BasicPopup::onHideFinished();
}

void ShopUI::onPurchaseSuccess(engine::CustomEvent* event) {
    // The cast is unchecked: whoever dispatches this event must pass a Product as its user data.
    const auto* product = event != nullptr ? static_cast<const Product*>(event->getUserData()) : nullptr;
    if (!m_isPurchaseInProgress || product == nullptr ||
        product->m_productIdentifier != m_purchasedItem.m_productId || !isVisible()) {
        return;  // another popup's purchase, or ours is already being collected
    }
    purchaseFinished(true);
}

void ShopUI::onPurchaseFail(engine::CustomEvent* /*event*/) {
    // The failure carries only the store's message: ours when our purchase is the one running.
    if (!m_isPurchaseInProgress || !isVisible()) {
        return;
    }
    // The popup stays open with its lock and overlay gone, so another purchase can be started from
    // it.
    m_isPurchaseInProgress = false;
    removeLoadingLayer();
    PopupFactory::createIapPurchaseFailPopup(getParent());
}

void ShopUI::onPurchaseCancel(engine::CustomEvent* event) {
    const auto* product = event != nullptr ? static_cast<const Product*>(event->getUserData()) : nullptr;
    if (!m_isPurchaseInProgress || product == nullptr ||
        product->m_productIdentifier != m_purchasedItem.m_productId || !isVisible()) {
        return;
    }
    m_isPurchaseInProgress = false;
    removeLoadingLayer();
}

void ShopUI::onProductsRequestSuccess(engine::CustomEvent* /*event*/) {
    removeLoadingLayer();
    showShopWithItems(PurchaseShopHandler::getInstance()->getShopItems());
}

void ShopUI::onProductsRequestFail(engine::CustomEvent* /*event*/) {
    // Done first, so that no later store event refills or changes the popup while the failure
    // popup is up.
    removePurchaseShopListeners();
    removeLoadingLayer();
    engine::RefPtr<ShopUI> self(this);
    NormalPopup* retry = PopupFactory::createIapPurchaseFailRetryPopup(getParent());
    // Which button was pressed makes no difference: each answer reports (COINS, 0) and removes the
    // popup. The captured reference keeps the popup alive until then. If no failure popup can be
    // made, the same ending runs at once.
    const auto end = [self](NormalPopup::PressedButtonType) {
        self->reportReward(Currency::COINS, 0);
        self->removeFromParent();
    };
    if (retry == nullptr) {
        end(NormalPopup::PressedButtonType::None);
        return;
    }
    retry->m_pressedButtonCallback = end;
}

void ShopUI::reportReward(Currency currency, long long amount) {
    // The member is emptied before the call, so a callback that leads back into this popup cannot
    // be run twice.
    const RewardCallback callback = takeCallback();
    if (callback) {
        callback(currency, amount);
    }
}

ShopUI::RewardCallback ShopUI::takeCallback() {
    RewardCallback callback;
    // Swapping with an empty function leaves m_callback surely empty, which a plain move of a
    // std::function does not promise.
    std::swap(callback, m_callback);
    return callback;
}
