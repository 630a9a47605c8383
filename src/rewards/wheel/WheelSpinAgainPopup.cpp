/*
 * Builds the popup that offers another spin. create hands out an autoreleased popup only after
 * init has loaded the scene, wired the close button, put in the description for the payment method
 * the base popup chose and tried to set up the pay button. The close callback goes to the base
 * class, and hideDialog only adds a log line before the base takes over.
 */
#include "rewards/wheel/WheelSpinAgainPopup.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

using ActivationMethod = WheelSpinOfferModel::ActivationMethod;

// The description of each way to pay.
const char* descriptionKey(ActivationMethod method) {
    // There is no default label, so a compiler can warn when a new method lacks a text. NONE gives
    // null, and init then leaves the scene's own description.
    switch (method) {
        case ActivationMethod::IAP:
            return "WHEEL_SPIN/SPEEN_AGAIN_OFFER/PROMPT/IAP";
        case ActivationMethod::SECONDARY_CURRENCY:
            return "WHEEL_SPIN/SPEEN_AGAIN_OFFER/PROMPT/GEMS";
        case ActivationMethod::VIDEO_AD:
            return "WHEEL_SPIN/SPEEN_AGAIN_OFFER/PROMPT/VIDEO";
        case ActivationMethod::NONE:
            break;
    }
    return nullptr;
}

}  // namespace

WheelSpinAgainPopup* WheelSpinAgainPopup::create(const WheelSpinOfferModel* offer,
                                                 const std::shared_ptr<IEngineDelegate>& delegate,
                                                 const WheelSpinOfferCloseCB& onClosed) {
    engine::RefPtr<WheelSpinAgainPopup> popup =
        NodeCreation::adopt(new (std::nothrow) WheelSpinAgainPopup(offer, delegate, onClosed));
    if (!popup || !popup->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

bool WheelSpinAgainPopup::init() {
    if (!WheelSpinOfferPopup::init(kScene)) {
        return false;
    }
    m_popupLayer->runAction(m_timeline);
    engine::Node* container = RequiredNode::child<engine::Node>(m_popupLayer, "centerContainer");
    engine::Node* popup = RequiredNode::child<engine::Node>(container, "popup");
    initCloseButton(popup, "btnClose");
    if (const char* key = descriptionKey(getPreferredMethod())) {
        CommonModuleUtils::setLocalizedCaptionAndFitBounds(
            RequiredNode::child<engine::ui::BitmapText>(popup, "txtDescription"), key, true);
    }
    // The result is not read: the popup is made whether or not the button could be set up.
    setupPayButton(RequiredNode::child<engine::ui::Button>(popup, "btnPay"));
    return true;
}

void WheelSpinAgainPopup::hideDialog(CloseStatus status) {
    // Logs 1 for NOT_ENOUGH_CURRENCY and 0 for every other status.
    AnalyticsHandler::postCrashlyticsCustomLog(CommonModuleUtils::getStdStringWithFormat(
        "WheelSpinAgainPopup::hideDialog, closeStatusLowCoins:%d", status == CloseStatus::NOT_ENOUGH_CURRENCY ? 1 : 0));
    WheelSpinOfferPopup::hideDialog(status);
}
