/*
 * Drives one shop cell by looking up the parts of an existing scene node and filling them from a
 * pack. Creation stores the node and the buy callback, finds the parts and sets the captions that
 * are the same for every pack. Setup then copies a pack into the cell and refreshes amount, price,
 * icon, ribbons and badge; it can run again whenever the popup shows other packs. That copy is
 * what a finished touch on the buy button passes to the callback and what decides whether the
 * shine appears, so setup has to come before both.
 */
#include "store/ShopCellUI.h"

#include <cstdio>
#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr float kPressedScale = 0.9f;

// Shrinks `text` into the width of `bounds` less the margin; either may be absent.
void fitInto(engine::Node* text, const engine::Node* bounds) {
    if (text != nullptr && bounds != nullptr) {
        CommonModuleUtils::autofitString(text, bounds->getContentSize(), ShopCellUI::kTextMargin);
    }
}

void setText(engine::ui::BitmapText* text, const std::string& caption) {
    if (text != nullptr) {
        text->setString(caption);
    }
}

void setVisible(engine::Node* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

// A caption and its fitting into the bounds sibling named after it.
void setLocalizedCaption(const engine::Node* parent, const char* name, const char* key) {
    if (auto* text = UIChildCaster::getChildByName<engine::ui::BitmapText>(parent, name)) {
        CommonModuleUtils::setLocalizedCaptionAndFitBounds(text, key, false);
    }
}

}  // namespace

ShopCellUI* ShopCellUI::create(engine::Node* cellNode, const BuyCallback& buyCallback) {
    auto* cell = new (std::nothrow) ShopCellUI();
    if (cell == nullptr) {
        return nullptr;
    }
    // The result is not checked because init has no failing path: parts missing from the scene are
    // simply left out.
    cell->init(cellNode, buyCallback);
    // The caller must retain the cell to keep it, since the pool drops the reference made by new.
    cell->autorelease();
    return cell;
}

bool ShopCellUI::init(engine::Node* cellNode, const BuyCallback& buyCallback) {
    // Stored as a plain pointer without a retain, so the cell must not be used after its node is
    // destroyed. It has to be set before the lookup below, which starts from it.
    m_cellNode = cellNode;
    m_buyCallback = buyCallback;
    parseCellNodeElements();
    return true;
}

void ShopCellUI::parseCellNodeElements() {
    using UI = UIChildCaster;
    const engine::Node* root = UI::getChildByName<engine::Node>(m_cellNode, "rootNode");
    // The order of lookups matters: the icons node is the parent of both ribbons, and the badge
    // node further down is the parent of its texts.
    m_rewardIcons = UI::getChildByName<engine::Node>(root, "allRewardIcons");
    m_imgBestValue = UI::getChildByName<engine::ui::ImageView>(m_rewardIcons, "ImgBestValue");
    m_imgMostPopular = UI::getChildByName<engine::ui::ImageView>(m_rewardIcons, "ImgMostPopular");
    m_txtRewardAmount = UI::getChildByName<engine::ui::BitmapText>(root, "txtRewardAmount");
    m_txtRewardAmountBounds = UI::getChildByName<engine::Node>(root, "txtRewardAmountBounds");
    m_txtPrice = UI::getChildByName<engine::ui::BitmapText>(root, "txtPrice");
    m_txtPriceBounds = UI::getChildByName<engine::Node>(root, "txtPriceBounds");
    m_nodeFreeBadge = UI::getChildByName<engine::Node>(root, "nodeFreeBadge");
    m_btnBuy = UI::getChildByName<engine::ui::Button>(root, "btnBuy");
    m_txtDiscount = UI::getChildByName<engine::ui::BitmapText>(m_nodeFreeBadge, "txtDiscount");
    m_txtFreeDiscountBounds = UI::getChildByName<engine::Node>(m_nodeFreeBadge, "txtFreeDiscountBounds");
    m_shinePanel = UI::getChildByName<engine::Node>(root, "shinePanel");

    auto* txtFree = UI::getChildByName<engine::ui::BitmapText>(m_nodeFreeBadge, "txtFree");
    setText(txtFree, LocalizationHandler::getLocalizedValue("shop_free", 0));
    fitInto(txtFree, m_txtFreeDiscountBounds);
    auto* txtBuy = UI::getChildByName<engine::ui::BitmapText>(m_btnBuy, "txtBuy");
    setText(txtBuy, LocalizationHandler::getLocalizedValue("shop_buy", 0));
    fitInto(txtBuy, UI::getChildByName<engine::Node>(m_btnBuy, "txtBuyBounds"));

    setLocalizedCaption(m_imgBestValue, "txtBest", "shop_best");
    setLocalizedCaption(m_imgBestValue, "txtValue", "shop_value");
    setLocalizedCaption(m_imgMostPopular, "txtMost", "shop_most");
    setLocalizedCaption(m_imgMostPopular, "txtPopular", "shop_popular");

    if (m_btnBuy != nullptr) {
        // The listener captures `this` raw, so the cell has to live as long as the button can be
        // touched.
        m_btnBuy->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { buyButtonCall(sender, type); });
    }
}

void ShopCellUI::setupShopCellWithItem(const ShopItemModel& item, int index) {
    // Copied, so the cell does not depend on the caller's list after this call.
    m_item = item;
    // Store texts are shown as they are, never used as formats.
    setText(m_txtRewardAmount, TextUtils::formatWithCommas(m_item.m_rewardAmount, -1));
    // Each fit comes after its text is set, because the new string decides how much it must
    // shrink.
    fitInto(m_txtRewardAmount, m_txtRewardAmountBounds);
    setText(m_txtPrice, m_item.m_priceText);
    fitInto(m_txtPrice, m_txtPriceBounds);

    // The index picks a tag within the pack's group: index 2 gives icon 2 for coins and 2 + 6 = 8
    // for any other reward type. It must stay within 0 to 5; coins at index 6 would show the first
    // gem icon, and gems at 6 would give 12, which matches no icon.
    setRewardIcon(m_item.m_rewardType == ShopItemRewardType::COINS ? index : index + kGemIconOffset);
    // The ribbons sit in the same parent as the icons, so they are set after setRewardIcon and
    // their own flags have the last word.
    setVisible(m_imgMostPopular, m_item.m_isPopular);
    setVisible(m_imgBestValue, m_item.m_isBestValue);

    char percent[32];
    // Printed without decimals, and "%%" yields one percent sign: 25.0 becomes "25%". snprintf
    // cuts off what does not fit in the 32 bytes.
    std::snprintf(percent, sizeof(percent), "%.f%%", static_cast<double>(m_item.m_freePercent));
    setText(m_txtDiscount, percent);
    fitInto(m_txtDiscount, m_txtFreeDiscountBounds);
    setVisible(m_nodeFreeBadge, m_item.m_freePercent != 0.0f);
}

void ShopCellUI::buyButtonCall(engine::Ref* sender, engine::ui::Widget::TouchEventType touchType) {
    // Runs for every touch phase so the button can follow press and release; only Ended goes on to
    // buy.
    CommonModuleUtils::applyTouchEventScale(sender, touchType, kPressedScale);
    if (touchType != engine::ui::Widget::TouchEventType::Ended) {
        return;
    }
    SoundsHandler::playSfx("btn-click");
    // Calling an empty std::function would throw, so a cell without a callback just plays the
    // click.
    if (m_buyCallback) {
        m_buyCallback(m_item);
    }
}

void ShopCellUI::setRewardIcon(int tag) {
    if (m_rewardIcons == nullptr) {
        return;
    }
    for (engine::Node* icon : m_rewardIcons->getChildren()) {
        // Children with tags outside 0 to 11 are not pack icons and keep their visibility.
        if (icon->getTag() >= 0 && icon->getTag() < kIconCount) {
            icon->setVisible(icon->getTag() == tag);
        }
    }
}

void ShopCellUI::setItemVisible(bool visible) { setVisible(m_cellNode, visible); }

bool ShopCellUI::isItemVisible() const { return m_cellNode != nullptr && m_cellNode->isVisible(); }

// Also hides the shine for a plain pack, so a cell refilled after a highlighted one does not keep
// glowing.
void ShopCellUI::startAnimation() { setVisible(m_shinePanel, m_item.m_isBestValue || m_item.m_isPopular); }

void ShopCellUI::stopAnimation() { setVisible(m_shinePanel, false); }
