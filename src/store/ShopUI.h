#pragma once

#include <string>
#include <vector>

#include "commonui/BasicPopup.h"
#include "store/PurchaseShopHandler.h"
#include "store/PurchaseShopListener.h"
#include "store/ShopItemModel.h"

class ShopCellUI;

// The base of the purchase popups: the scene with its timeline, the wait for the store's product
// list behind a loading overlay, a row of shop cells, the purchase started from a cell, the
// store's purchase events and the collect popup after a purchase. The reward callback is called
// exactly once, when the popup goes away: with what was collected, else (COINS, 0).
//
// A purchase event counts only while this popup's own purchase runs: another popup's purchase
// is not ours to collect. Main thread only.
class ShopUI : public BasicPopup, public PurchaseShopListener {
public:
    using RewardCallback = PurchaseShopHandler::RewardCallback;

    static constexpr const char* kPackIconSheet = "ShopPackIcons.plist";
    static constexpr const char* kAppearSound = "ShopMiniShop_PopUp_Sound";
    static constexpr const char* kGlitterSound = "ShopMiniShop_PopUp_Glitter_Sound";
    static constexpr const char* kGlitterFrameEvent = "glitter_start_event";
    static constexpr float kMovingTimelineSpeed = 2.5f;
    static constexpr float kRestingTimelineSpeed = 2.0f;

    ~ShopUI() override;

    using BasicPopup::init;
    // False when the scene is not there or the popup cannot be built.
    bool init(const std::string& sceneFile) override;

    // Shows the popup for this catalogue; a catalogue arriving while it is shown refills it.
    virtual void showShopWithItems(const std::vector<ShopItemModel>& items) = 0;
    virtual void closePopup(engine::Ref* sender, engine::ui::Widget::TouchEventType touchType);

    // Run once the popup is in its parent: shows at once with a verified catalogue, else waits
    // behind the overlay for the product list.
    void loadShopUI();
    void loadShopCellsUI(engine::Node* container);
    void setupShopCellsUI();
    void purchaseItem(const ShopItemModel& item);
    void purchaseFinished(bool success);
    void addLoadingLayer();
    void removeLoadingLayer();

    void onFrameEvent(engine::TimelineEvent* frame) override;
    void playPopupAppearSFX() override;
    void onShowStarted() override;
    void onShowFinished() override;
    void onHideStarted() override;
    void onHideFinished() override;
    void onBackButtonPressed() override;

    void onPurchaseSuccess(engine::CustomEvent* event) override;
    void onPurchaseFail(engine::CustomEvent* event) override;
    void onPurchaseCancel(engine::CustomEvent* event) override;
    void onProductsRequestSuccess(engine::CustomEvent* event) override;
    void onProductsRequestFail(engine::CustomEvent* event) override;

    const std::vector<ShopCellUI*>& getCells() const { return m_cells; }
    const std::vector<ShopItemModel>& getItems() const { return m_items; }
    bool isPurchaseInProgress() const { return m_isPurchaseInProgress; }
    engine::Node* getLoadingLayer() const { return m_loadingLayer; }

protected:
    explicit ShopUI(const RewardCallback& callback);

    // Calls the reward callback unless it was called already.
    void reportReward(Currency currency, long long amount);
    // Hands the reward callback on to whoever ends the sequence instead of this popup.
    RewardCallback takeCallback();
    // The show sequence the first time; later catalogues only refill the cells.
    void showOnce();
    // The popup's body, "centerContainer"/"popup", or null.
    engine::Node* findPopupBody() const;

    ShopItemModel m_purchasedItem;
    engine::Node* m_loadingLayer = nullptr;  // retained while set
    bool m_isPurchaseInProgress = false;
    RewardCallback m_callback;
    std::vector<ShopCellUI*> m_cells;  // retained
    std::vector<ShopItemModel> m_items;
    int32_t m_cellCount = 0;

private:
    bool m_shown = false;
};
