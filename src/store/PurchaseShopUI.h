#pragma once

#include <cstdint>
#include <vector>

#include "store/ShopUI.h"

namespace engine::ui {
class Button;
}

// The tabbed shop: coins and gems tabs over six cells, the largest packs first.
class PurchaseShopUI : public ShopUI {
public:
    enum class eShopType : int32_t { COINS = 0, GEMS = 1 };

    static constexpr const char* kScene = "Shop.csb";
    static constexpr int32_t kCellCount = 6;

    // Autoreleased; null when the scene cannot be built.
    static PurchaseShopUI* create(const RewardCallback& callback, eShopType shopType);

    bool init(const std::string& sceneFile) override;
    void createUI();

    void showShopWithItems(const std::vector<ShopItemModel>& items) override;
    void selectShop(eShopType shopType);
    void gemsTabSelected(engine::Ref* sender);
    void creditsTabSelected(engine::Ref* sender);
    void showFreeCoinsButton();
    void hideFreeCoinsButton();
    void freeCoinsPopup(engine::Ref* sender, engine::ui::Widget::TouchEventType touchType);
    void onHideFinished() override;

    eShopType getShopType() const { return m_shopType; }

private:
    PurchaseShopUI(const RewardCallback& callback, eShopType shopType);

    eShopType m_shopType;
    engine::ui::Button* m_btnBuyGems = nullptr;
    engine::ui::Button* m_btnBuyCoins = nullptr;
    engine::ui::Button* m_btnCollect = nullptr;
    engine::Node* m_tabDivider = nullptr;
    std::vector<ShopItemModel> m_coinsItems;
    std::vector<ShopItemModel> m_gemsItems;
};

// The one order of every shop's packs: the most expensive first.
void sortShopItemsByPrice(std::vector<ShopItemModel>& items);
