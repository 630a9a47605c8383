#pragma once

#include <vector>

#include "store/ShopUI.h"

// The small out-of-credit shop: three packs and a see-more button leading on to the tabbed shop,
// which then takes over the reward callback.
class MiniShopUI : public ShopUI {
public:
    static constexpr const char* kScene = "MiniShop.csb";
    static constexpr int32_t kCellCount = 3;

    // Autoreleased; null when the scene cannot be built.
    static MiniShopUI* create(const RewardCallback& callback);

    bool init(const std::string& sceneFile) override;
    void createUI();
    void openMainShop(engine::Ref* sender, engine::ui::Widget::TouchEventType touchType);
    void showShopWithItems(const std::vector<ShopItemModel>& items) override;
    // Whatever the packs, the cells show the icons 1, 3, 5 for coins or 7, 9, 11 for gems.
    void setCellRewardIcons();
    void onHideFinished() override;

private:
    explicit MiniShopUI(const RewardCallback& callback);

    bool m_openMainShop = false;
};
