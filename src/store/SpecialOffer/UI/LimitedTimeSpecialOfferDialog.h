#pragma once

#include <string>

#include "ads/IAdListener.h"
#include "engine/ui/Widget.h"
#include "store/PurchaseShopListener.h"
#include "store/SpecialOffer/UI/AbstractSpecialOfferDialog.h"

class CommonLoadingLayer;

namespace engine::ui {
class BitmapText;
}

// The dialog of a timed multiplier offer: the multiplier, how long it lasts and one purchase
// button whose content and action follow the offer's current activation method (a rewarded
// video, the gem price or the store item). Paid or watched, it starts the offer through its
// activation callback, confirms it with the success popup and reports ACTIVATED; a failed
// video, too few gems, a failed or cancelled purchase and a close it asks about again each
// have their own way back. The method is chosen again every time the dialog enters the scene.
class LimitedTimeSpecialOfferDialog : public AbstractSpecialOfferDialog,
                                      public PurchaseShopListener,
                                      public IAdListener {
public:
    static constexpr const char* kAppearSound = "SpecialOffer_Start_Sound";
    static constexpr const char* kClickSound = "btn-click";
    static constexpr float kPressScale = 0.9f;

    ~LimitedTimeSpecialOfferDialog() override;

    using AbstractSpecialOfferDialog::init;
    bool init(const std::string& csbFile) override;
    void onEnter() override;
    void playPopupAppearSFX() override;
    void hide(Code code) override;

    // --- The purchase button ----------------------------------------------------------------------
    virtual void onWatchVideoButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    virtual void onSecondaryCurrencyButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    virtual void onIAPButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The content of the current method under "btnPurchase" and its handler.
    virtual void initPurchaseButton(const engine::Node* node);
    // Hides the three contents, then builds the button again.
    virtual void updatePurchaseButton(const engine::Node* node);
    virtual void initMultiplier();
    virtual void initTimer();
    // The press look of every purchase handler; true when the touch ended.
    virtual bool purchaseButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // --- The store and the ads ----------------------------------------------------------------------
    // Only the purchase of this dialog's own item activates it; other purchases are not its own.
    void onPurchaseSuccess(engine::CustomEvent* event) override;
    void onPurchaseFail(engine::CustomEvent* event) override;
    void onPurchaseCancel(engine::CustomEvent* event) override;
    void onAdStarted(unsigned adType) override;
    void onAdClosed(unsigned adType, bool completed) override;
    void onAdFailed(unsigned adType, unsigned failSubevent) override;
    virtual void initSecondaryCurrencyButton(engine::Node* button);

    CommonLoadingLayer* getLoadingLayer() const { return m_loadingLayer; }
    const std::string& getPendingProductId() const { return m_pendingProductId; }

protected:
    explicit LimitedTimeSpecialOfferDialog(const SpecialOfferDataModel& offer);

    // The "txtMultiplier" label: anywhere under "popup" here, directly under it for the
    // experience and level-up dialogs.
    engine::ui::BitmapText* findMultiplierLabel(bool direct) const;
    int64_t durationSeconds() const;

    std::string m_pendingProductId;  // the bought product, kept pending until the offer started
    CommonLoadingLayer* m_loadingLayer = nullptr;
    engine::Node* m_popup = nullptr;

private:
    void initWatchVideoAdButton(engine::Node* button);
    void initIapPurchaseButton(engine::Node* button);
    void addLoadingLayer();
    void removeLoadingLayer();
    void callActivationCallback(Code code);
    void removeProductFromPending();
    bool shouldSuccessDialogBeShown() const;
    void showSpecialOfferSuccessDialog();
    void showSpecialOfferLowGemsDialog();
    void showSpecialOfferMissingDialog();
};
