/*
 * Shows a confirmation popup and, once it has hidden, runs what the opener wants next. showThen
 * creates the popup and stores the continuation in it; the OK button starts the hiding, and
 * onHideFinished takes the continuation out and calls it. If no popup can be made, showThen calls
 * the continuation itself, so the opener's flow goes on either way.
 */
#include "rewards/wheel/OfferSuccessPopup.h"

#include <new>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "engine/base/Log.h"
#include "engine/editor/Timeline.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"

namespace {

constexpr const char* kLogTag = "OfferSuccessPopup";

}  // namespace

OfferSuccessPopup* OfferSuccessPopup::create(engine::Node* parent, int64_t durationSeconds) {
    engine::RefPtr<OfferSuccessPopup> popup = NodeCreation::adopt(new (std::nothrow) OfferSuccessPopup());
    if (!popup || parent == nullptr || !popup->init(durationSeconds)) {
        return nullptr;
    }
    // The parent has to take its reference here, before the local RefPtr lets go on return; the
    // raw pointer handed back is good for as long as the parent keeps the popup.
    popup->showPopup(parent);
    return popup.get();
}

void OfferSuccessPopup::showThen(engine::Node* parent, int64_t durationSeconds, std::function<void()> continuation) {
    OfferSuccessPopup* popup = create(parent, durationSeconds);
    if (popup == nullptr) {
        engine::log(engine::LogLevel::Error, kLogTag, "no success popup to show: going on without it");
        if (continuation) {
            continuation();
        }
        return;
    }
    // Set after the popup is already shown, which is in time because onHideFinished reads it at
    // the very end.
    popup->setContinuation(std::move(continuation));
}

bool OfferSuccessPopup::init(int64_t durationSeconds) {
    // A duration of 3600 picks the scene with a time field; 0 and negative values pick the plain
    // one.
    const bool withDuration = durationSeconds > 0;
    const char* scene = withDuration ? kDurationScene : kPlainScene;
    // Told apart from a broken scene, which stops the popup base: the opener has a way on.
    if (engine::FileUtils::getInstance()->fullPathFor(scene).empty()) {
        engine::log(engine::LogLevel::Error, kLogTag, "%s is not found: no success popup", scene);
        return false;
    }
    if (!BasicPopup::init(scene)) {
        return false;
    }
    // The layer and the timeline are used from here on, after BasicPopup::init has succeeded with
    // the chosen scene.
    m_popupLayer->runAction(m_timeline);
    engine::Node* content = RequiredNode::descendant<engine::Node>(m_popupLayer, "popupContent");

    auto* ok = RequiredNode::child<engine::ui::Button>(content, "btnOK");
    ok->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onBtnOKClick(sender, type); });
    CommonModuleUtils::setButtonLocalizedLabel(ok, "SPIN_AGAIN_OFFER_LAYER/SUCCESS/OK");
    initCloseButton(content, "btnClose");

    CommonModuleUtils::setLocalizedCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(content, "txtTitle"),
                                                       "SPIN_AGAIN_OFFER_LAYER/SUCCESS/TITLE", false);
    auto* description = RequiredNode::child<engine::ui::BitmapText>(content, "txtDescription");
    if (!withDuration) {
        CommonModuleUtils::setLocalizedCaptionAndFitBounds(description, "SPIN_AGAIN_OFFER_LAYER/SUCCESS/PROMPT_2", true);
    } else {
        CommonModuleUtils::setLocalizedCaptionAndFitBounds(description, "SPIN_AGAIN_OFFER_LAYER/SUCCESS/PROMPT_1", true);
        // txtTime is looked up in this branch alone, so the plain scene need not contain it.
        CommonModuleUtils::setCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(content, "txtTime"),
                                                  CommonModuleUtils::durationToString(durationSeconds), false);
    }
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

void OfferSuccessPopup::onBtnOKClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressScale);
    // The scaling above sees each touch phase passed in, but a press that ends as Canceled leaves
    // the popup open.
    if (type == engine::ui::Widget::TouchEventType::Ended) {
        playButtonClickSFX();
        hide({});
    }
}

void OfferSuccessPopup::playPopupAppearSFX() { SoundsHandler::playSfx(kAppearSound, false); }

void OfferSuccessPopup::onHideFinished() {
    BasicPopup::onHideFinished();
    // Taken out first: it runs once, and may open the next screen.
    std::function<void()> continuation = std::move(m_continuation);
    // A moved-from std::function has an unspecified value; this assignment makes it surely empty,
    // should the method run again.
    m_continuation = nullptr;
    if (continuation) {
        continuation();
    }
}
