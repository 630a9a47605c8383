/*
 * Builds the speed-up offer's popup: create allocates and initialises it, and init fills the
 * scene's labels from the parameters the offer holds for the payment method the base popup chose.
 * The caption helpers turn raw minutes or hours into a number and a unit key, which init then
 * localises. updatePopupState comes last and arranges the pay button and the panel for that
 * method. A failed base init or missing parameters make create return null.
 */
#include "rewards/wheel/SpeedUpOfferPopup.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "engine/base/Log.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "rewards/wheel/WheelSpinSpeedUpOffer.h"

namespace {

constexpr const char* kLogTag = "SpeedUpOfferPopup";

using ActivationMethod = WheelSpinOfferModel::ActivationMethod;

void fitCaption(engine::ui::BitmapText* label, const std::string& text) {
    CommonModuleUtils::setCaptionAndFitBounds(label, text, false);
}

}  // namespace

SpeedUpOfferPopup* SpeedUpOfferPopup::create(const WheelSpinOfferModel* offer,
                                             const std::shared_ptr<IEngineDelegate>& delegate,
                                             const WheelSpinOfferCloseCB& onClosed) {
    engine::RefPtr<SpeedUpOfferPopup> popup =
        NodeCreation::adopt(new (std::nothrow) SpeedUpOfferPopup(offer, delegate, onClosed));
    // The nothrow new may give null, and a popup whose init failed is dropped by the RefPtr, so
    // callers get either an initialised popup or null.
    if (!popup || !popup->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

// Whole hours are shown as hours, the rest as minutes: 90 stays 90 minutes, 60 gives 1 with the
// singular hour key and 120 gives 2 with the plural. There is no mixed form.
std::pair<int, std::string> SpeedUpOfferPopup::timerCaption(int timerMinutes) {
    if (timerMinutes % 60 != 0) {
        return {timerMinutes, timerMinutes > 1 ? "time_in_pulural_min" : "time_in_singular_min"};
    }
    return {timerMinutes / 60, timerMinutes >= 120 ? "time_in_pulural_hour" : "time_in_singular_hour"};
}

// The same scheme with 24 hours to the day: 36 stays 36 hours, 24 becomes 1 day and 48 becomes 2.
// The plural test reads the raw hours, so 48 is the first whole-day value to take it.
std::pair<int, std::string> SpeedUpOfferPopup::durationCaption(int durationHours) {
    if (durationHours % 24 != 0) {
        return {durationHours, durationHours < 2 ? "time_in_singular_hour" : "time_in_pulural_hour"};
    }
    return {durationHours / 24, durationHours >= 48 ? "time_in_pulural_day" : "time_in_singular_day"};
}

bool SpeedUpOfferPopup::init() {
    if (!WheelSpinOfferPopup::init(kScene)) {
        return false;
    }
    const auto* offer = dynamic_cast<const WheelSpinSpeedUpOffer*>(getOffer());
    // The cast gives null for another kind of offer, and the count check must come before the at()
    // below, which would throw for a missing method.
    if (offer == nullptr || offer->m_params.count(getPreferredMethod()) == 0) {
        // The table lets such a row through; the offer cannot say what it sells, so it is not made.
        engine::log(engine::LogLevel::Error, kLogTag, "the speed-up offer has no parameters for method %d",
                    static_cast<int>(getPreferredMethod()));
        return false;
    }
    const WheelSpinSpeedUpOffer::sParams& params = offer->m_params.at(getPreferredMethod());
    m_popupLayer->runAction(m_timeline);
    engine::Node* container = RequiredNode::child<engine::Node>(m_popupLayer, "centerContainer");
    engine::Node* popup = RequiredNode::child<engine::Node>(container, "popup");
    initCloseButton(popup, "btnClose");

    engine::Node* panel = RequiredNode::child<engine::Node>(popup, "nodeOfferPanel");
    const auto label = [panel](const char* name) { return RequiredNode::child<engine::ui::BitmapText>(panel, name); };
    const auto localized = [](const std::string& key) { return LocalizationHandler::getLocalizedValue(key, 0); };
    fitCaption(label("txtTitle"), localized("WHEEL_SPIN/SPEEDUP_OFFER/TITLE"));
    fitCaption(label("txtEvery"), localized("WHEEL_SPIN/SPEEDUP_OFFER/EVERY"));
    fitCaption(label("txtForNext"), localized("WHEEL_SPIN/SPEEDUP_OFFER/FOR_THE_NEXT"));
    const auto [timer, timerUnit] = timerCaption(params.timer);
    fitCaption(label("txtMinuteTimer"), CommonModuleUtils::getStringFromInt(timer));
    fitCaption(label("txtMinutes"), localized(timerUnit));
    const auto [duration, durationUnit] = durationCaption(params.duration);
    fitCaption(label("txtHourTimer"), CommonModuleUtils::getStringFromInt(duration));
    fitCaption(label("txtHours"), localized(durationUnit));

    updatePopupState(popup);
    return true;
}

void SpeedUpOfferPopup::updatePopupState(engine::Node* popupNode) {
    auto* pay = RequiredNode::child<engine::ui::Button>(popupNode, "btnPay");
    if (!setupPayButton(pay)) {
        return;  // the scene's own content stays and the button does nothing
    }
    auto* watchVideo = RequiredNode::child<engine::ui::BitmapText>(popupNode, "txtWatchVideo");
    if (getPreferredMethod() == ActivationMethod::VIDEO_AD) {
        watchVideo->setVisible(true);
        CommonModuleUtils::setLocalizedCaptionAndFitBounds(watchVideo, "WHEEL_SPIN/SPEEDUP_OFFER/PROMPT/VIDEO", true);
        return;
    }
    watchVideo->setVisible(false);
    // The shift is relative to where the panel stands, so a second call would lower it again. With
    // a pay button 100 units high the panel drops by 30.
    engine::Node* panel = RequiredNode::child<engine::Node>(popupNode, "nodeOfferPanel");
    panel->setPositionY(panel->getPositionY() - kPanelDropOfButtonHeight * pay->getContentSize().height);
}
