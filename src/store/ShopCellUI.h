#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "store/ShopItemModel.h"

namespace engine {
class Node;
namespace ui {
class BitmapText;
class Button;
class ImageView;
}  // namespace ui
}  // namespace engine

// One cell of a shop popup, wrapping a cell node of the popup's scene (not a node itself): the
// pack's amount and icon, its price, its free-percent badge, its best-value or most-popular
// ribbon and the shine of highlighted packs, and the buy button. A node missing from the cell's
// scene is logged once by the lookup and treated as absent.
class ShopCellUI : public engine::Ref {
public:
    using BuyCallback = std::function<void(const ShopItemModel&)>;

    // Icons 0 to 5 show coin packs, 6 to 11 gem packs, small to large.
    static constexpr int kIconCount = 12;
    static constexpr int kGemIconOffset = 6;
    // Texts keep this far from each side of their bounds.
    static constexpr float kTextMargin = 10.0f;

    // Autoreleased; null when memory runs out.
    static ShopCellUI* create(engine::Node* cellNode, const BuyCallback& buyCallback);
    bool init(engine::Node* cellNode, const BuyCallback& buyCallback);
    void parseCellNodeElements();

    // `index` is the cell's place in its popup, which picks the pack icon.
    void setupShopCellWithItem(const ShopItemModel& item, int index);
    void buyButtonCall(engine::Ref* sender, engine::ui::Widget::TouchEventType touchType);
    // Only the icon with this tag is shown.
    void setRewardIcon(int tag);
    void setItemVisible(bool visible);
    bool isItemVisible() const;
    // The shine glows for best-value and popular packs only.
    void startAnimation();
    void stopAnimation();

    const ShopItemModel& getItem() const { return m_item; }
    engine::Node* getCellNode() const { return m_cellNode; }

private:
    BuyCallback m_buyCallback;
    ShopItemModel m_item;
    engine::Node* m_cellNode = nullptr;
    engine::Node* m_rewardIcons = nullptr;
    engine::ui::ImageView* m_imgBestValue = nullptr;
    engine::ui::ImageView* m_imgMostPopular = nullptr;
    engine::ui::BitmapText* m_txtRewardAmount = nullptr;
    engine::Node* m_txtRewardAmountBounds = nullptr;
    engine::ui::BitmapText* m_txtPrice = nullptr;
    engine::Node* m_txtPriceBounds = nullptr;
    engine::Node* m_nodeFreeBadge = nullptr;
    engine::ui::Button* m_btnBuy = nullptr;
    engine::ui::BitmapText* m_txtDiscount = nullptr;
    engine::Node* m_txtFreeDiscountBounds = nullptr;
    engine::Node* m_shinePanel = nullptr;
};
