/*
 * Drives a label that either counts a jackpot towards its maximum or shows the no-connection text.
 * restartCount and showNoInternet share one child tag on the owner: each takes the old animator
 * away before writing, so a past count cannot overwrite the new text. listen and removeListener
 * form a pair, joined by the reference the caller keeps.
 */
#include "rewards/JackpotCounting.h"

#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NumberAnimator.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/ui/BitmapText.h"
#include "rewards/JackpotModel.h"
#include "rewards/JackpotSystemHandler.h"
#include "rewards/JackpotWinNotificationData.h"

namespace JackpotCounting {

std::string noInternetText() { return LocalizationHandler::getLocalizedValue(kNoInternetKey, 0); }

void restartCount(engine::Node* owner, engine::ui::BitmapText* label, int gameId, const engine::Size& textBounds,
                  const engine::Size& countBounds, const std::string& animatorName) {
    // Removed before the check below, so a game that is gone also loses its running count; its
    // label keeps the last text.
    owner->removeChildByTag(kAnimatorTag, true);
    // A counter left over from before a reload may still hear an event for a game now gone.
    if (!JackpotSystemHandler::isJackpotConfigured(gameId)) {
        return;
    }
    const int64_t value = JackpotSystemHandler::getCurrentJackpotValue(gameId);
    const int64_t target = JackpotSystemHandler::getJackpotModel(gameId)->maxJackpotValue;
    const int seconds = JackpotSystemHandler::getJackpotRemainingTime(gameId);
    // The current value is written first because the animator is given no start. With 500 now, a
    // maximum of 800 and 60 seconds left, the label shows 500 and the animator is asked to reach
    // 800 in 60 seconds.
    label->setString(CommonModuleUtils::getStdStringWithFormat("%lld", static_cast<long long>(value)));
    CommonModuleUtils::autofitString(label, textBounds, 0.0f);
    NumberAnimator* animator = NumberAnimator::create();
    animator->setTag(kAnimatorTag);
    owner->addChild(animator);
    animator->animateLabelToNumber(label, countBounds, target, static_cast<float>(seconds), false, 0, animatorName);
}

void showNoInternet(engine::Node* owner, engine::ui::BitmapText* label, const engine::Size& textBounds) {
    const std::string text = noInternetText();
    // The label's own text serves as the state, so repeated calls do nothing until restartCount
    // has written a number again.
    if (label->getString() == text) {
        return;
    }
    owner->removeChildByTag(kAnimatorTag, true);
    label->setString(text);
    CommonModuleUtils::autofitString(label, textBounds, 0.0f);
}

int gameIdOfWin(engine::CustomEvent* event) {
    // The cast is unchecked: use this only for events whose user data is a
    // JackpotWinNotificationData. A null event and null data both end in the assertion.
    const auto* win = event != nullptr ? static_cast<const JackpotWinNotificationData*>(event->getUserData()) : nullptr;
    GAME_ASSERT(win != nullptr, "Userdata should not be NULL");
    return win->gameId;
}

// The caller must keep the returned reference, since removeListener needs this very listener to
// end the subscription.
engine::RefPtr<engine::CustomEventListener> listen(const char* event,
                                                   std::function<void(engine::CustomEvent*)> handler) {
    engine::RefPtr<engine::CustomEventListener> listener = engine::CustomEventListener::create(event, std::move(handler));
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener.get(), 2);
    return listener;
}

void removeListener(const engine::RefPtr<engine::CustomEventListener>& listener) {
    // Only our own listener goes: others may listen to the same event.
    if (listener && engine::Director::hasInstance()) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    }
}

}  // namespace JackpotCounting
