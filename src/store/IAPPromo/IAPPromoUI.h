#pragma once

#include <memory>
#include <string>
#include <vector>

#include "store/ShopUI.h"

class IAPPromoManager;

namespace engine::ui {
class BitmapText;
class Button;
}  // namespace engine::ui

// The popup of one purchase promotion: a shop popup with one buy button selling the promotion's
// item, either more coins for the price or the coins for less, the old amount or price struck
// through, and for a time-limited promotion a countdown that disables the button at 0. The
// scene is the promotion package's when it is unpacked and whole, else the default scene of its
// type. The package's folders join the search paths while the popup lives and leave them on
// every way it goes (closed, back key, bought, refused), so popups in a row leave the search
// paths as they found them. Main thread only.
class IAPPromoUI : public ShopUI {
public:
    static constexpr const char* kExpiredTextKey = "EXPIRED_TEXT";
    static constexpr const char* kCountdownKey = "IAPPromoUI.countdown";
    static constexpr float kCountdownInterval = 1.0f;
    static constexpr float kRowGap = 20.0f;
    static constexpr float kCrossBarExtraWidth = 10.0f;
    static constexpr float kPressedScale = 0.9f;

    // Autoreleased; null when neither the promotion's scene nor its default scene loads.
    static IAPPromoUI* create(const std::shared_ptr<IAPPromoManager>& promoManager, const RewardCallback& callback);
    ~IAPPromoUI() override;

    using ShopUI::init;
    bool init(const std::string& sceneFile) override;
    void addSearchPaths();
    void removeSearchPaths();
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    void showShopWithItems(const std::vector<ShopItemModel>& items) override;
    void postAnalyticsEvent() const;
    void buyButtonCall(engine::Ref* sender, engine::ui::Widget::TouchEventType touchType);
    void setupUI1();
    void setupUI2();
    void adjustCrossBars(const engine::Node* text, engine::Node* crossBarNode) const;
    void checkAndUpdatePromotionTimeStatus(float delta);
    void doClosePopup(bool animated);

    void onShowStarted() override;
    void onShowFinished() override;
    void onHideStarted() override;
    void onHideFinished() override;

private:
    IAPPromoUI(const std::shared_ptr<IAPPromoManager>& promoManager, const RewardCallback& callback);

    // The nodes a downloaded scene must have before the popup is built on it.
    static bool isSceneUsable(const std::string& sceneFile);
    void setupCountdown();
    // Shows the panel of the promotion's offer, hides the other; the shown one, or null.
    engine::Node* showOfferPanel() const;
    bool isPriceOffer() const;

    std::vector<std::string> m_searchPaths;
    std::shared_ptr<IAPPromoManager> m_promoManager;
    engine::ui::BitmapText* m_txtExpiresInTime = nullptr;
    engine::ui::Button* m_btnBuy = nullptr;
    bool m_isSetUp = false;
};
