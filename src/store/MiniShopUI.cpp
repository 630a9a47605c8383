/*
 * Builds the popup for running out of credit, fills its cells with packs and settles who answers
 * the reward callback once it has closed. create runs init, which loads the scene and then lets
 * createUI find and wire its nodes. showShopWithItems picks and sorts the packs, stores them in
 * m_items and only then sets up the cells. openMainShop merely sets m_openMainShop and starts
 * hiding; onHideFinished reads that flag to choose between opening the tabbed shop and reporting
 * zero coins.
 */
#include "store/MiniShopUI.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/UIChildCaster.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "store/PurchaseShopUI.h"
#include "store/ShopCellUI.h"

namespace {

constexpr float kPressedScale = 0.9f;

// The caption shrunk into the width of its sibling named after it plus "Bounds", less the margin.
void setCaption(engine::ui::BitmapText* text, const char* key) {
    // A scene without this label is accepted: its caption is simply skipped.
    if (text == nullptr) {
        return;
    }
    text->setString(LocalizationHandler::getLocalizedValue(key, 0));
    if (const engine::Node* bounds = CommonModuleUtils::getBoundsNode(text)) {
        CommonModuleUtils::autofitString(text, bounds->getContentSize(), ShopCellUI::kTextMargin);
    }
}

}  // namespace

MiniShopUI* MiniShopUI::create(const RewardCallback& callback) {
    engine::RefPtr<MiniShopUI> popup = NodeCreation::adopt(new (std::nothrow) MiniShopUI(callback));
    if (!popup || !popup->init(kScene)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

MiniShopUI::MiniShopUI(const RewardCallback& callback) : ShopUI(callback) {}

bool MiniShopUI::init(const std::string& sceneFile) {
    if (!ShopUI::init(sceneFile)) {
        return false;
    }
    createUI();
    return true;
}

void MiniShopUI::createUI() {
    using UI = UIChildCaster;
    const engine::Node* popup = findPopupBody();
    auto* seeMore = UI::getChildByName<engine::ui::Button>(UI::getChildByName<engine::Node>(popup, "btnSeeMoreMask"),
                                                           "btnSeeMore");
    if (seeMore != nullptr) {
        seeMore->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { openMainShop(sender, type); });
        setCaption(UI::getChildByName<engine::ui::BitmapText>(seeMore, "txtSeeMore"), "shop_see_more");
    }
    setCaption(UI::getChildByName<engine::ui::BitmapText>(popup, "txtTitle"), "shop_out_of_credit");
    setCaption(UI::getChildByName<engine::ui::BitmapText>(popup, "txtDescription"), "shop_mini_description");
    setCaption(UI::getChildByName<engine::ui::BitmapText>(
                   UI::getChildByName<engine::Node>(popup, "nodeSecurePayment"), "txtSecurePayment"),
               "shop_secure_payment");
    initCloseButton(popup, "btnClose");
    // Set before the cells are loaded; showShopWithItems later uses the same number as its fill
    // limit.
    m_cellCount = kCellCount;
    loadShopCellsUI(UI::getChildByName<engine::Node>(popup, "nodeShopItem"));
}

void MiniShopUI::openMainShop(engine::Ref* sender, engine::ui::Widget::TouchEventType touchType) {
    CommonModuleUtils::applyTouchEventScale(sender, touchType, kPressedScale);
    if (touchType != engine::ui::Widget::TouchEventType::Ended) {
        return;
    }
    // Must be set before hide, because onHideFinished reads it to decide what follows.
    m_openMainShop = true;
    hide({});
}

void MiniShopUI::showShopWithItems(const std::vector<ShopItemModel>& items) {
    std::vector<ShopItemModel> chosen;
    // Packs marked for the mini shop come first, and this pass has no limit.
    for (const ShopItemModel& item : items) {
        if (item.m_isInMiniShop) {
            chosen.push_back(item);
        }
    }
    // Free places go to ordinary shop packs in list order: with one marked pack and three cells,
    // the first two unmarked shop packs are added.
    for (const ShopItemModel& item : items) {
        if (chosen.size() >= static_cast<size_t>(m_cellCount)) {
            break;
        }
        if (item.m_isInShop && !item.m_isInMiniShop) {
            chosen.push_back(item);
        }
    }
    sortShopItemsByPrice(chosen);
    m_items = chosen;
    setupShopCellsUI();
    setCellRewardIcons();
    showOnce();
}

void MiniShopUI::setCellRewardIcons() {
    for (size_t i = 0; i < m_cells.size() && i < m_items.size(); ++i) {
        // The base follows the cell's own pack, so the second cell (i = 1) gives 2 + 1 = 3 for
        // coins and 2 + 7 = 9 for gems.
        const int base = m_items[i].m_rewardType == ShopItemRewardType::COINS ? 1 : 7;
        m_cells[i]->setRewardIcon(2 * static_cast<int>(i) + base);
    }
}

void MiniShopUI::onHideFinished() {
    ShopUI::onHideFinished();
    if (m_openMainShop && getParent() != nullptr) {
        // The tabbed shop now owes the answer, so the return below skips the zero report.
        PurchaseShopHandler::showPurchaseShopUI(getParent(), takeCallback(),
                                                static_cast<int>(PurchaseShopUI::eShopType::COINS));
        return;
    }
    reportReward(Currency::COINS, 0);
}
