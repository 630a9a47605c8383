/*
 * Shows one purchase promotion as a popup built from the promotion's own scene or the default one.
 * create returns the first popup whose init accepts its scene; init adds the promotion's folders
 * to the engine's shared search paths, and closing must take them out again. showShopWithItems
 * then fills the captions once from the manager's new and old shop items, by promotion type and
 * offer, and may start a repeating tick that counts down and locks the buy button at zero. Both
 * ways of closing stop that tick and report zero coins.
 */
#include "store/IAPPromo/IAPPromoUI.h"

#include <algorithm>
#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/base/Log.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/services/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "services/analytics/AnalyticsHandler.h"
#include "store/IAPPromo/IAPPromoModel.h"
#include "store/IAPPromoManager.h"

namespace {

constexpr const char* kLogTag = "IAPPromoUI";
constexpr const char* kClickSound = "btn-click";

using UI = UIChildCaster;

// A null parent gives null, so lookups can be chained through panels a scene may not have;
// setCaption and setShown take null the same way.
engine::ui::BitmapText* textBelow(const engine::Node* parent, const char* name) {
    return parent != nullptr ? UI::findChildByNameRecursively<engine::ui::BitmapText>(parent, name) : nullptr;
}

engine::Node* nodeBelow(const engine::Node* parent, const char* name) {
    return parent != nullptr ? UI::findChildByNameRecursively<engine::Node>(parent, name) : nullptr;
}

void setCaption(engine::ui::BitmapText* text, const std::string& caption) {
    if (text != nullptr) {
        CommonModuleUtils::setCaptionAndFitBounds(text, caption, true);
    }
}

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

std::string amountText(int64_t amount) { return TextUtils::formatWithCommas<long long>(amount, -1); }

}  // namespace

IAPPromoUI* IAPPromoUI::create(const std::shared_ptr<IAPPromoManager>& promoManager, const RewardCallback& callback) {
    if (promoManager == nullptr) {
        return nullptr;
    }
    const std::string scene = promoManager->getPromotionFileName();
    const std::string fallback = promoManager->getDefaultPromotionFileName();
    for (const std::string& name : {scene, fallback}) {
        if (name.empty()) {
            continue;
        }
        // A new popup for each try, so nothing of a failed init is carried into the next; the
        // RefPtr lets go of the failed one.
        engine::RefPtr<IAPPromoUI> popup = NodeCreation::adopt(new (std::nothrow) IAPPromoUI(promoManager, callback));
        if (popup && popup->init(name + ".csb")) {
            return NodeCreation::autoreleased(popup);
        }
        // When both names are equal the first failure ends the loop, as a second try would load
        // the same scene.
        if (name == fallback) {
            break;
        }
        engine::log(engine::LogLevel::Error, kLogTag, "promotion scene %s.csb cannot be used: the default scene",
                    name.c_str());
    }
    return nullptr;
}

IAPPromoUI::IAPPromoUI(const std::shared_ptr<IAPPromoManager>& promoManager, const RewardCallback& callback)
    : ShopUI(callback), m_promoManager(promoManager) {}

IAPPromoUI::~IAPPromoUI() { removeSearchPaths(); }

bool IAPPromoUI::isSceneUsable(const std::string& sceneFile) {
    if (engine::FileUtils::getInstance()->fullPathFor(sceneFile).empty()) {
        return false;
    }
    engine::Node* root = engine::SceneLoader::createNode(sceneFile);
    engine::Timeline* timeline = engine::SceneLoader::createTimeline(sceneFile);
    // The order of the tests keeps the lookups from running on a null root. dynamic_cast gives
    // null for a missing node and for one of another type, so both make the scene unusable.
    const bool usable = root != nullptr && timeline != nullptr &&
                        UI::_findChildByNameRecursively(root, "centerContainer") != nullptr &&
                        dynamic_cast<engine::ui::Button*>(UI::_findChildByNameRecursively(
                            UI::_findChildByNameRecursively(root, "popup"), "btnClose")) != nullptr &&
                        dynamic_cast<engine::ui::Button*>(UI::_findChildByNameRecursively(root, "btnBuy")) != nullptr;
    return usable;
}

// The search paths come first because the package's scene is looked up through them. Each failure
// takes them out again, so the try with the default scene starts from the earlier list.
bool IAPPromoUI::init(const std::string& sceneFile) {
    addSearchPaths();
    // A downloaded scene is checked before the popup base, which stops on a scene it cannot use;
    // its cells' icons are frames of the shop's sheet.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile(kPackIconSheet);
    if (!isSceneUsable(sceneFile)) {
        removeSearchPaths();
        return false;
    }
    if (!ShopUI::init(sceneFile)) {
        removeSearchPaths();
        return false;
    }
    return true;
}

void IAPPromoUI::addSearchPaths() {
    // Takes out what an earlier call added, so a second call does not list our paths twice.
    removeSearchPaths();
    m_searchPaths = m_promoManager->getPromotionSearchPaths();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.insert(paths.end(), m_searchPaths.begin(), m_searchPaths.end());
    files->setSearchPaths(paths);
}

// m_searchPaths records what was added; emptied at the end, it makes a repeated call do nothing.
// That matters because closing, the end of hiding and the destructor each come through here.
void IAPPromoUI::removeSearchPaths() {
    if (m_searchPaths.empty()) {
        return;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    // The engine keeps its paths in full form, with the trailing "/" ours already have.
    for (const std::string& own : m_searchPaths) {
        std::erase(paths, own);
    }
    files->setSearchPaths(paths);
    m_searchPaths.clear();
}

void IAPPromoUI::showShopWithItems(const std::vector<ShopItemModel>& /*items*/) {
    if (m_isSetUp) {
        return;  // a later product list changes nothing of a shown promotion
    }
    // Without validated items there is nothing to sell: the popup goes at once, before the display
    // event is posted or a caption is set.
    if (!m_promoManager->m_isStoreItemsValidated) {
        doClosePopup(false);
        return;
    }
    m_isSetUp = true;
    postAnalyticsEvent();
    initCloseButton(UI::findChildByNameRecursively<engine::Node>(m_popupLayer, "popup"), "btnClose");
    m_btnBuy = UI::findChildByNameRecursively<engine::ui::Button>(m_popupLayer, "btnBuy");
    if (m_btnBuy != nullptr) {
        m_btnBuy->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { buyButtonCall(sender, type); });
    }
    if (m_promoManager->isFirstTimePromotion()) {
        setupUI1();
    } else if (m_promoManager->isLowCoinsPromotion()) {
        setupUI2();
    }
    showOnce();
}

void IAPPromoUI::postAnalyticsEvent() const {
    const std::string name = m_promoManager->getPromoDisplayEventName();
    if (!name.empty()) {
        AnalyticsHandler::postCustomEvent(name, "1", true);
    }
}

void IAPPromoUI::buyButtonCall(engine::Ref* sender, engine::ui::Widget::TouchEventType touchType) {
    // Runs for every touch type passed in, to keep the button's scale in step with the finger; the
    // event, the sound and the purchase wait for Ended, so a cancelled touch buys nothing.
    CommonModuleUtils::applyTouchEventScale(sender, touchType, kPressedScale);
    if (touchType != engine::ui::Widget::TouchEventType::Ended) {
        return;
    }
    const std::string name = m_promoManager->getPurchaseButtonPressEventName();
    if (!name.empty()) {
        AnalyticsHandler::postCustomEvent(name, "1", true);
    }
    SoundsHandler::playSfx(kClickSound);
    purchaseItem(m_promoManager->getPromotionItem());
}

// Shows the panel of the current offer and hides the other. Returns null when the scene lacks the
// wanted panel, so callers check before filling it.
engine::Node* IAPPromoUI::showOfferPanel() const {
    engine::Node* lessPrice = nodeBelow(m_popupLayer, "nodeOfferLessPrice");
    engine::Node* extraCoins = nodeBelow(m_popupLayer, "nodeOfferExtraCoins");
    const bool byPrice = isPriceOffer();
    setShown(lessPrice, byPrice);
    setShown(extraCoins, !byPrice);
    return byPrice ? lessPrice : extraCoins;
}

bool IAPPromoUI::isPriceOffer() const { return m_promoManager->getModel().m_offer == IAPPromoOffer::PRICE; }

void IAPPromoUI::setupUI1() {
    const ShopItemModel item = m_promoManager->getPromotionItem();
    const ShopItemModel old = m_promoManager->getOldPurchaseItem();
    engine::Node* panel = showOfferPanel();
    // A scene without the offer's panel shows the countdown and the button only.
    if (panel != nullptr && isPriceOffer()) {
        engine::Node* lessPrice = panel;
        engine::Node* coins = nodeBelow(lessPrice, "coinsNode");
        setCaption(textBelow(coins, "txtCoinNumber"), amountText(item.m_rewardAmount));
        // The row is laid out after its caption is set, since the new text changes the width to
        // arrange.
        if (coins != nullptr) {
            CommonModuleUtils::readjustChildrens(coins, kRowGap);
        }
        setCaption(textBelow(lessPrice, "txtNewPrice"), item.m_priceText);
        engine::ui::BitmapText* oldPrice = textBelow(lessPrice, "txtOldPrice");
        setCaption(oldPrice, old.m_priceText);
        // Called after the old price is set: the bars take their width from that text.
        adjustCrossBars(oldPrice, nodeBelow(lessPrice, "crossBarNode"));
    } else if (panel != nullptr) {
        engine::Node* extraCoins = panel;
        engine::Node* newCoins = nodeBelow(extraCoins, "newCoinsNode");
        engine::Node* oldCoins = nodeBelow(extraCoins, "oldCoinsNode");
        engine::Node* price = nodeBelow(extraCoins, "priceNode");
        setCaption(textBelow(newCoins, "txtCoinNumber"), amountText(item.m_rewardAmount));
        engine::ui::BitmapText* oldAmount = textBelow(oldCoins, "txtOldCoinNumber");
        setCaption(oldAmount, amountText(old.m_rewardAmount));
        setCaption(textBelow(price, "txtPrice"), item.m_priceText);
        for (engine::Node* row : {newCoins, oldCoins, price}) {
            if (row != nullptr) {
                CommonModuleUtils::readjustChildrens(row, kRowGap);
            }
        }
        adjustCrossBars(oldAmount, nodeBelow(oldCoins, "crossBarNode"));
    }
    setupCountdown();
}

// The low-coins layout looks its texts up in the panel itself, where setupUI1 goes through row
// nodes for some. `struck` ends up as the old price or the old amount, whichever the bars have to
// cross out.
void IAPPromoUI::setupUI2() {
    const ShopItemModel item = m_promoManager->getPromotionItem();
    const ShopItemModel old = m_promoManager->getOldPurchaseItem();
    engine::Node* panel = showOfferPanel();
    const bool byPrice = isPriceOffer();
    if (panel != nullptr) {
        engine::ui::BitmapText* coins = textBelow(panel, "txtCoinNumber");
        setCaption(coins, amountText(item.m_rewardAmount));
        engine::ui::BitmapText* struck = nullptr;
        if (byPrice) {
            setCaption(textBelow(panel, "txtNewPrice"), item.m_priceText);
            struck = textBelow(panel, "txtOldPrice");
            setCaption(struck, old.m_priceText);
        } else {
            struck = textBelow(panel, "txtOldCoinNumber");
            setCaption(struck, CommonModuleUtils::getStdStringWithFormat("WAS %s", amountText(old.m_rewardAmount).c_str()));
            setCaption(textBelow(panel, "txtPrice"), item.m_priceText);
        }
        if (engine::Node* coinIcon = nodeBelow(panel, "coinNode"); coinIcon != nullptr && coins != nullptr) {
            CommonModuleUtils::moveToTextLeftCorner(coins, coinIcon);
        }
        adjustCrossBars(struck, nodeBelow(panel, "crossBarNode"));
    }
    setupCountdown();
}

void IAPPromoUI::setupCountdown() {
    engine::Node* panel = UI::_findChildByNameRecursively(m_popupLayer, "nodeOfferExpireTime");
    if (panel == nullptr) {
        return;
    }
    // A promotion without a time limit gets no tick, so the countdown never touches its buy
    // button.
    if (!m_promoManager->isPromotionTimeLimited()) {
        panel->setVisible(false);
        return;
    }
    m_txtExpiresInTime = textBelow(panel, "txtExpiresInTime");
    panel->setVisible(true);
    // Called once by hand, so that label and button are right before the first tick arrives.
    checkAndUpdatePromotionTimeStatus(0);
    schedule([this](float delta) { checkAndUpdatePromotionTimeStatus(delta); }, kCountdownInterval, kCountdownKey);
}

// Centres the bars on the text and sizes them to it, whatever the text's anchor. A text at x 100,
// 200 wide at scale 0.5, is drawn 100 wide: with anchor 0 its middle is 100 + 0.5 * 100 = 150,
// with anchor 1 it is 100 - 0.5 * 100 = 50. Each bar then gets that 100 plus the extra width. The
// text's position is used unconverted, so both nodes must share one coordinate space.
void IAPPromoUI::adjustCrossBars(const engine::Node* text, engine::Node* crossBarNode) const {
    if (text == nullptr || crossBarNode == nullptr) {
        return;
    }
    const float width = text->getContentSize().width * text->getScaleX();
    crossBarNode->setPositionX(text->getPositionX() + (0.5f - text->getAnchorPoint().x) * width);
    for (const char* name : {"crossBar1", "crossBar2"}) {
        if (engine::Node* bar = UI::getChildByName<engine::Node>(crossBarNode, name)) {
            bar->setContentSize(engine::Size(width + kCrossBarExtraWidth,
                                             bar->getContentSize().height * bar->getScaleY()));
        }
    }
}

void IAPPromoUI::checkAndUpdatePromotionTimeStatus(float /*delta*/) {
    const int32_t remaining = m_promoManager->getPromotionRemainingTimeInSeconds();
    if (m_btnBuy != nullptr) {
        // Done on every tick and ahead of the label check, so a scene without the label still
        // locks the button at 0 seconds.
        m_btnBuy->setEnabled(remaining != 0);
    }
    if (m_txtExpiresInTime == nullptr) {
        return;
    }
    m_txtExpiresInTime->setString(remaining != 0 ? CommonModuleUtils::getFormattedTimeString(remaining)
                                                 : LocalizationHandler::getLocalizedValue(kExpiredTextKey, 0));
}

void IAPPromoUI::doClosePopup(bool animated) {
    removeSearchPaths();
    playButtonClickSFX();
    // The animated way ends in onHideFinished, which stops the tick and reports; the direct way
    // has to do both itself.
    if (animated) {
        hide({});
        return;
    }
    unschedule(kCountdownKey);
    reportReward(Currency::COINS, 0);
    // Comes last, as leaving the parent can release the last reference and destroy the popup.
    removeFromParent();
}

void IAPPromoUI::onShowStarted() { BasicPopup::onShowStarted(); }

void IAPPromoUI::onShowFinished() { BasicPopup::onShowFinished(); }

void IAPPromoUI::onHideStarted() { BasicPopup::onHideStarted(); }

void IAPPromoUI::onHideFinished() {
    // Closing by the close button or the back key ends here too: the paths go on every close.
    removeSearchPaths();
    unschedule(kCountdownKey);
    reportReward(Currency::COINS, 0);
}
