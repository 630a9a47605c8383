#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/IAdListener.h"
#include "commonui/BasicPopup.h"
#include "rewards/wheel/WheelSpinOfferModel.h"
#include "store/PurchaseShopListener.h"

class CommonLoadingLayer;
class IEngineDelegate;

// The base of the bonus wheel's offer popups (re-spin, speed-up). It picks how the player pays
// for the offer (a rewarded video, gems, or the shop item of an in-app purchase, with the
// fallbacks a paying player or an empty ad network need), runs that payment with its failure
// paths, and reports the end once to its opener with the method it chose; it never grants the
// offer itself. A failed video, too few gems or a failed purchase bring the popup back, so the
// wheel's action always reaches an end the player chooses. The ad and purchase listeners are
// its own and go with every end and with the popup. Main thread only.
class WheelSpinOfferPopup : public BasicPopup, public PurchaseShopListener, public IAdListener {
public:
    enum class CloseStatus : int {
        CLOSED = 0,               // close button, back key, or a video closed without its reward
        VIDEO_AD_WATCHED = 1,     // a video watched to its reward
        NOT_ENOUGH_CURRENCY = 2,  // too few gems: handled inside the popup, never reported
        PAID_WITH_GEMS = 3,
        PURCHASED = 4,
    };
    using ActivationMethod = WheelSpinOfferModel::ActivationMethod;
    using WheelSpinOfferCloseCB =
        std::function<void(CloseStatus status, const WheelSpinOfferModel* offer, ActivationMethod method)>;

    static constexpr const char* kAppearSound = "BonusWheelRelated_Popups_Sound";
    static constexpr const char* kClickSound = "btn-click";
    static constexpr float kPressScale = 0.9f;

    ~WheelSpinOfferPopup() override;

    // --- Life cycle ----------------------------------------------------------------------
    // The derived popup's scene; false without an offer. Chooses the preferred method.
    using BasicPopup::init;
    bool init(const std::string& sceneName) override;
    virtual void showDialog(engine::Node* parent);
    // Ends the popup with `status`; too few gems hides it for the low-currency popup instead,
    // which brings it back. Derived popups that override it call this one.
    virtual void hideDialog(CloseStatus status);
    void playPopupAppearSFX() override;
    void closePopupImpl() override;

    // --- The activation rule -------------------------------------------------------------
    ActivationMethod getPreferableActivationMethod(const WheelSpinOfferModel& offer) const;
    // An in-app purchase offer whose item the shop sells as a non-currency item.
    static bool isOfferActivationMethodIAP(const WheelSpinOfferModel& offer);
    // A video offer for a player who never paid, with a video loaded.
    bool isOfferActivationMethodVideoAd(const WheelSpinOfferModel& offer) const;
    ActivationMethod getPreferredMethod() const { return m_preferredMethod; }
    const WheelSpinOfferModel* getOffer() const { return m_model; }

    // --- Paying --------------------------------------------------------------------------
    virtual void onWatchVideoButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    virtual void onSecondaryCurrencyButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    virtual void onIAPButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onAdStarted(unsigned adType) override;
    void onAdClosed(unsigned adType, bool giveReward) override;
    void onAdFailed(unsigned adType, unsigned failSubevent) override;
    // Only the purchase of the offer's own item ends the popup.
    void onPurchaseSuccess(engine::CustomEvent* event) override;
    void onPurchaseFail(engine::CustomEvent* event) override;
    void onPurchaseCancel(engine::CustomEvent* event) override;
    void addLoadingLayer();
    void removeLoadingLayer();
    CommonLoadingLayer* getLoadingLayer() const { return m_loadingLayer; }

protected:
    WheelSpinOfferPopup(const WheelSpinOfferModel* model, std::shared_ptr<IEngineDelegate> engineDelegate,
                        WheelSpinOfferCloseCB closeCallback);

    // The pay button's three contents under `payButton` ("nodeGemContent" with "txtGemAmount"
    // and "gemIcon", "nodeVideoContent", "nodeCurrencyContent" with "txtAmount"): the one of the
    // preferred method shows, with its amount, and the button runs its payment. False (nothing
    // changed, the button does nothing) without a method.
    bool setupPayButton(engine::ui::Button* payButton);

private:
    // Leaves the payment that runs: its listeners and the loading layer go.
    void stopListening();
    // Back to the player after a payment that did not end the offer.
    void showAgain();

    const WheelSpinOfferModel* m_model = nullptr;
    std::shared_ptr<IEngineDelegate> m_engineDelegate;
    WheelSpinOfferCloseCB m_closeCallback;
    ActivationMethod m_preferredMethod = ActivationMethod::NONE;
    CommonLoadingLayer* m_loadingLayer = nullptr;  // a child while a purchase runs
    // Set once the popup ends: a late ad or purchase answer changes nothing.
    bool m_isClosing = false;
};
