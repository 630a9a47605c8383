/*
 * Builds the tabbed shop popup and decides which packs its cells show. Creation loads the scene,
 * wires the two tab buttons and the close button and prepares the cells, but selects no tab yet.
 * Handing over the catalogue splits it into a coins list and a gems list, sorts both, fills the
 * cells for the current tab and shows the popup. A tab click afterwards only changes the
 * remembered tab and refills the cells from the matching list, so the catalogue is not read again.
 * When the popup has gone, it reports an empty reward.
 */
#include "store/PurchaseShopUI.h"

#include <algorithm>
#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"

namespace {

constexpr float kPressedScale = 0.9f;

// The caption fitted into its sibling named after it plus "Bounds", without margin.
void setCaption(engine::ui::BitmapText* text, const char* key) {
    if (text == nullptr) {
        return;
    }
    text->setString(LocalizationHandler::getLocalizedValue(key, 0));
    // A caption without a bounds sibling is still set, only not fitted.
    if (const engine::Node* bounds = CommonModuleUtils::getBoundsNode(text)) {
        CommonModuleUtils::autofitString(text, bounds->getContentSize(), 0.0f);
    }
}

}  // namespace

// Sorts in place by m_price, so 4.99, 99.99, 19.99 becomes 99.99, 19.99, 4.99. The comparison must
// stay strict, as std::sort requires; packs of equal price end up in no guaranteed order.
void sortShopItemsByPrice(std::vector<ShopItemModel>& items) {
    std::sort(items.begin(), items.end(),
              [](const ShopItemModel& a, const ShopItemModel& b) { return a.m_price > b.m_price; });
}

PurchaseShopUI* PurchaseShopUI::create(const RewardCallback& callback, eShopType shopType) {
    // The RefPtr holds the new popup while it is built, so a failed init drops it on return; only
    // a finished popup is handed to the autorelease pool.
    engine::RefPtr<PurchaseShopUI> popup = NodeCreation::adopt(new (std::nothrow) PurchaseShopUI(callback, shopType));
    if (!popup || !popup->init(kScene)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

PurchaseShopUI::PurchaseShopUI(const RewardCallback& callback, eShopType shopType)
    : ShopUI(callback), m_shopType(shopType) {}

bool PurchaseShopUI::init(const std::string& sceneFile) {
    if (!ShopUI::init(sceneFile)) {
        return false;
    }
    createUI();
    return true;
}

void PurchaseShopUI::createUI() {
    using UI = UIChildCaster;
    const engine::Node* popup = findPopupBody();
    const engine::Node* tabs = UI::getChildByName<engine::Node>(popup, "tabsNode");
    m_btnBuyGems = UI::getChildByName<engine::ui::Button>(tabs, "btnBuyGems");
    m_btnBuyCoins = UI::getChildByName<engine::ui::Button>(tabs, "btnBuyCoins");
    m_tabDivider = UI::getChildByName<engine::Node>(tabs, "shopTabDevider");
    m_btnCollect = UI::getChildByName<engine::ui::Button>(popup, "btnCollect");
    if (m_btnBuyGems != nullptr) {
        m_btnBuyGems->addClickEventListener([this](engine::Ref* sender) { gemsTabSelected(sender); });
        setCaption(UI::getChildByName<engine::ui::BitmapText>(m_btnBuyGems, "txtBuyGems"), "shop_buy_gems");
    }
    if (m_btnBuyCoins != nullptr) {
        m_btnBuyCoins->addClickEventListener([this](engine::Ref* sender) { creditsTabSelected(sender); });
        setCaption(UI::getChildByName<engine::ui::BitmapText>(m_btnBuyCoins, "txtBuyCoins"), "shop_buy_credit");
    }
    if (m_tabDivider != nullptr) {
        // The divider's order is the middle value that selectShop builds on: the selected tab goes
        // to 2, above it, and the other to 0, below it.
        m_tabDivider->setLocalZOrder(1);
    }
    setCaption(UI::getChildByName<engine::ui::BitmapText>(
                   UI::getChildByName<engine::Node>(popup, "nodeSecurePayment"), "txtSecurePayment"),
               "shop_secure_payment");
    initCloseButton(popup, "closeButton");
    // Set before the cells are loaded, so that the base class has this shop's count by then.
    m_cellCount = kCellCount;
    loadShopCellsUI(UI::getChildByName<engine::Node>(popup, "nodeShopItemCoins"));
}

void PurchaseShopUI::showShopWithItems(const std::vector<ShopItemModel>& items) {
    // A second product list replaces the first rather than adding to it.
    m_coinsItems.clear();
    m_gemsItems.clear();
    for (const ShopItemModel& item : items) {
        // Packs not meant for the shop are left out, and a reward type other than gems or coins
        // lands on neither tab.
        if (!item.m_isInShop) {
            continue;
        }
        if (item.m_rewardType == ShopItemRewardType::GEMS) {
            m_gemsItems.push_back(item);
        } else if (item.m_rewardType == ShopItemRewardType::COINS) {
            m_coinsItems.push_back(item);
        }
    }
    sortShopItemsByPrice(m_coinsItems);
    sortShopItemsByPrice(m_gemsItems);
    // Must follow the sorting, because selectShop copies a list into m_items. Using m_shopType
    // keeps the player on the tab they chose when a new product list arrives.
    selectShop(m_shopType);
    showOnce();
}

void PurchaseShopUI::selectShop(eShopType shopType) {
    // An enum class can still hold a number cast from an int, such as 2; such a value leaves the
    // tabs and cells as they are.
    if (shopType != eShopType::COINS && shopType != eShopType::GEMS) {
        return;
    }
    const bool gems = shopType == eShopType::GEMS;
    engine::ui::Button* current = gems ? m_btnBuyGems : m_btnBuyCoins;
    engine::ui::Button* other = gems ? m_btnBuyCoins : m_btnBuyGems;
    const int z = m_tabDivider != nullptr ? m_tabDivider->getLocalZOrder() : 1;
    if (current != nullptr) {
        // The selected tab is disabled, so it takes no click until the other one is chosen and
        // enables it again.
        current->setEnabled(false);
        current->setLocalZOrder(z + 1);
    }
    if (other != nullptr) {
        other->setEnabled(true);
        other->setLocalZOrder(z - 1);
    }
    // A copy, so m_items can be replaced at the next tab change while both sorted lists stay
    // whole.
    m_items = gems ? m_gemsItems : m_coinsItems;
    setupShopCellsUI();
}

void PurchaseShopUI::gemsTabSelected(engine::Ref* /*sender*/) {
    SoundsHandler::playSfx("btn-click");
    // Remembered as well as selected, since showShopWithItems reads it when it fills the shop
    // again.
    m_shopType = eShopType::GEMS;
    selectShop(m_shopType);
}

void PurchaseShopUI::creditsTabSelected(engine::Ref* /*sender*/) {
    SoundsHandler::playSfx("btn-click");
    m_shopType = eShopType::COINS;
    selectShop(m_shopType);
}

void PurchaseShopUI::showFreeCoinsButton() {
    if (m_btnCollect != nullptr) {
        m_btnCollect->setVisible(true);
    }
}

void PurchaseShopUI::hideFreeCoinsButton() {
    if (m_btnCollect != nullptr) {
        m_btnCollect->setVisible(false);
    }
}

void PurchaseShopUI::freeCoinsPopup(engine::Ref* sender, engine::ui::Widget::TouchEventType touchType) {
    // The free coins have a popup of their own; the button only answers the touch.
    CommonModuleUtils::applyTouchEventScale(sender, touchType, kPressedScale);
}

void PurchaseShopUI::onHideFinished() {
    ShopUI::onHideFinished();
    // (COINS, 0) is the answer for nothing bought; it goes out after the base class has done its
    // own work for the end of hiding.
    reportReward(Currency::COINS, 0);
}
