/*
 * Builds the free coins scene and drives it through m_state: the three buttons start an option
 * only from Shown, and a finished option leads back there. The ad options move to WaitingForAd,
 * register with AdsHandler and are answered by onAdClosed or onAdFailed; the share option steps
 * aside first and is answered by onShared or by its own timeout. A coin reward goes on to
 * openCoinCollectPopup, which credits the engine delegate, while a rewarded offer wall ends in a
 * message. Callbacks handed to the share sheet, the follow-up popups and the ad failure message
 * hold a WeakRef, since the popup may be destroyed before they run.
 */
#include "commonui/FreeCoinsPopup.h"

#include <new>

#include "ads/AdsHandler.h"
#include "ads/XPlatformShareHandler.h"
#include "commonui/CollectPopup.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "core/IEngineDelegate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"

namespace {

constexpr const char* kLogTag = "FreeCoinsPopup";
constexpr float kPressedScale = 0.9f;
// Marks the share timeout among the actions running on this node, so that onShared can stop that
// one and leave the others running.
constexpr int kShareWaitActionTag = 0x5e4a;

// The scale feedback is applied for every touch event, not just the last one. Callers therefore
// put this call first in their condition: behind the state check, short-circuiting would skip the
// feedback whenever the popup is busy.
bool touchEnded(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressedScale);
    return type == engine::ui::Widget::TouchEventType::Ended;
}

engine::ui::BitmapText* textOf(const engine::Node* option, const char* name) {
    return RequiredNode::child<engine::ui::BitmapText>(option, name);
}

}  // namespace

FreeCoinsPopup* FreeCoinsPopup::create(const std::shared_ptr<IEngineDelegate>& engineDelegate,
                                       const std::function<void()>& closeCallback) {
    engine::RefPtr<FreeCoinsPopup> popup =
        NodeCreation::adopt(new (std::nothrow) FreeCoinsPopup(engineDelegate, closeCallback));
    // On failure the RefPtr still holds the popup and lets go of it on return, so a half-built one
    // does not leak. The null test comes first because the nothrow allocation may yield null.
    if (!popup || !popup->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

FreeCoinsPopup::FreeCoinsPopup(const std::shared_ptr<IEngineDelegate>& engineDelegate,
                               const std::function<void()>& closeCallback)
    : m_engineDelegate(engineDelegate), m_closeCallback(closeCallback) {}

FreeCoinsPopup::~FreeCoinsPopup() {
    // Harmless when it is not registered; the manager may already be gone at shutdown.
    if (AdsHandler::hasInstance()) {
        AdsHandler::getInstance()->unregisterListener(this);
    }
}

bool FreeCoinsPopup::init() {
    // The base loads the scene, so nothing below may touch m_popupLayer or m_timeline before this
    // has succeeded.
    if (!BasicPopup::init(kScene)) {
        return false;
    }
    m_popupLayer->runAction(m_timeline);
    engine::Node* container = RequiredNode::child<engine::Node>(m_popupLayer, "centerContainer");
    engine::Node* popup = RequiredNode::child<engine::Node>(container, "popup");
    initCloseButton(popup, "btnClose");
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(textOf(popup, "txtTitle"), "FREE_COINS_POPUP/TITLE", false);

    engine::Node* options = RequiredNode::child<engine::Node>(popup, "nodeOptions");
    engine::Node* video = RequiredNode::child<engine::Node>(options, "nodeWatchVideo");
    // Kept in a local because the prompt receives only the pointer from c_str(), which must stay
    // valid during the call.
    const std::string videoReward = TextUtils::formatWithCommas(m_videoReward, -1);
    CommonModuleUtils::setCaptionAndFitBounds(
        textOf(video, "txtWatchVideo"),
        LocalizationHandler::getLocalizedValue("FREECOINS_POPUP/WATCH_VIDEO_PROMPT", 1, videoReward.c_str()), false);
    // The node tree owns the button; the member is a plain pointer kept for updateUIState. The
    // same holds for the other two option buttons.
    m_btnWatchVideo = RequiredNode::child<engine::ui::Button>(video, "btnWatchVideo");
    m_btnWatchVideo->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { watchVideoButtonPressed(sender, type); });

    engine::Node* offer = RequiredNode::child<engine::Node>(options, "nodeSpecialOffer");
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(textOf(offer, "txtSpecialOffer"),
                                                       "FREECOINS_POPUP/SPECIAL_OFFER_PROMPT", false);
    m_btnSpecialOffer = RequiredNode::child<engine::ui::Button>(offer, "btnSpecialOffer");
    m_btnSpecialOffer->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        specialOfferButtonPressed(sender, type);
    });

    engine::Node* share = RequiredNode::child<engine::Node>(options, "nodeShareGame");
    const std::string shareReward =
        TextUtils::formatWithCommas(XPlatformShareHandler::getInstance()->getShareReward(), -1);
    CommonModuleUtils::setCaptionAndFitBounds(
        textOf(share, "txtShareGame"),
        LocalizationHandler::getLocalizedValue("FREECOINS_POPUP/SHARE_PROMPT", 1, shareReward.c_str()), false);
    m_btnShareGame = RequiredNode::child<engine::ui::Button>(share, "btnShareGame");
    m_btnShareGame->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { shareButtonPressed(sender, type); });
    CommonModuleUtils::setButtonLocalizedLabel(m_btnShareGame, "FREE_COINS_POPUP/SHARE");

    // Has to follow the three button lookups, because it passes all three member pointers on.
    updateUIState();
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

// --- Options ------------------------------------------------------------------------------------

void FreeCoinsPopup::watchVideoButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!touchEnded(sender, type) || m_state != State::Shown) {
        return;  // a second press before the first one's ad answered would lose that answer
    }
    // Set before the ad is requested, so a second tap in the same frame already fails the state
    // check above.
    m_state = State::WaitingForAd;
    SoundsHandler::playSfx("btn-click", false);
    // The press finishes its frame (feedback, sound) before the ad request covers the screen.
    runAction(engine::CallFunction::create([this] {
        if (m_state != State::WaitingForAd) {
            return;  // closed in the meantime: no ad for a popup that is leaving
        }
        // Registering comes before showing, so that an event raised while the ad is being opened
        // already finds its listener.
        AdsHandler* ads = AdsHandler::getInstance();
        ads->registerListener(this);
        ads->showVideoAd();
    }));
}

void FreeCoinsPopup::specialOfferButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!touchEnded(sender, type) || m_state != State::Shown) {
        return;
    }
    // The state changes before the wall is requested: an answer arriving during showOfferWall then
    // finds WaitingForAd and can reset it. Set afterwards, it would overwrite that answer and the
    // option buttons would go on ignoring presses.
    m_state = State::WaitingForAd;
    AdsHandler* ads = AdsHandler::getInstance();
    ads->registerListener(this);
    SoundsHandler::playSfx("btn-click", false);
    ads->showOfferWall();
}

void FreeCoinsPopup::shareButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!touchEnded(sender, type) || m_state != State::Shown) {
        return;
    }
    SoundsHandler::playSfx("btn-click", false);
    // Input is cut before the disappear animation starts, so that a tap or the back key cannot
    // interfere while the share sheet is on its way.
    disableAllTouches();
    removeKeyboardListener();
    stepAside([this] {
        // Tells onShared that an answer is expected. It is cleared by whichever comes first, the
        // answer or the timeout, so only one of them ends the wait.
        m_waitingForShare = true;
        // The popup outlives neither the answer nor the wait for it: both check it is still there.
        engine::WeakRef<FreeCoinsPopup> self(this);
        XPlatformShareHandler::showShareScreen(
            getParent(),
            [self](int reward, const std::string& /*text*/) {
                if (FreeCoinsPopup* popup = self.get()) {
                    popup->onShared(reward);
                }
            },
            true);
        // Runs on the popup itself and so ends with it, which is why the plain `this` is enough
        // here, unlike in the share callback above.
        engine::Action* wait =
            engine::Sequence::create(engine::Delay::create(kShareAnswerTimeoutSeconds), engine::CallFunction::create([this] {
                                         engine::log(engine::LogLevel::Warn, kLogTag, "the share sheet did not answer");
                                         // Cleared before coming back, so an answer that arrives
                                         // later takes the late branch of onShared and does not
                                         // end a wait that is already over.
                                         m_waitingForShare = false;
                                         comeBack();
                                     }));
        wait->setTag(kShareWaitActionTag);
        runAction(wait);
    });
}

// Handles an answer both within and after the wait. With a reward of 500 after 20 seconds, the
// flag is cleared, the timeout stopped and the collect popup opened. The same answer after 70
// seconds finds the popup already back, so it has to step aside again first. A reward below 1
// means the share paid nothing.
void FreeCoinsPopup::onShared(int reward) {
    if (!m_waitingForShare) {
        // The popup has come back without it; a share that pays still shows its reward, once.
        if (reward >= 1 && m_state == State::Shown) {
            stepAside([this, reward] { openCoinCollectPopup(reward); });
        } else {
            engine::log(engine::LogLevel::Warn, kLogTag, "a share answer after its wait had ended, not shown");
        }
        return;
    }
    m_waitingForShare = false;
    // Left running, the timeout would fire later and bring this popup back on top of the open
    // collect popup.
    stopActionByTag(kShareWaitActionTag);
    if (reward < 1) {
        comeBack();
        return;
    }
    // No stepAside here: the popup has been aside since the share button was pressed.
    openCoinCollectPopup(reward);
}

// An ad option needs both an ad ready to show and room under its day limit; sharing depends on a
// single switch. The answers can change while an option runs, so this is called again whenever the
// popup returns, not just from init.
void FreeCoinsPopup::updateUIState() {
    AdsHandler* ads = AdsHandler::getInstance();
    CommonModuleUtils::setEnabled(m_btnWatchVideo, ads->isVideoAdFill() && ads->isRewardedVideoValidForDayLimit(),
                                  kDisabledColour);
    CommonModuleUtils::setEnabled(m_btnShareGame, XPlatformShareHandler::getInstance()->isShareEnabled(),
                                  kDisabledColour);
    CommonModuleUtils::setEnabled(m_btnSpecialOffer, ads->isOfferWallFill() && ads->isOfferWallValidForDayLimit(),
                                  kDisabledColour);
}

// --- Stepping aside -----------------------------------------------------------------------------

void FreeCoinsPopup::stepAside(const std::function<void()>& then) {
    // Changed before the animation begins, so the option buttons ignore presses while the popup is
    // still visibly leaving.
    m_state = State::SteppedAside;
    playHideAnimation(then);
}

// The common way back from an option that has put the popup aside. Follow-up callbacks can arrive
// after the player has closed the popup; the check keeps them from showing it again.
void FreeCoinsPopup::comeBack() {
    if (m_state == State::Closing) {
        return;
    }
    m_state = State::Shown;
    show();
    updateUIState();
}

// Reached with the popup already aside, after a video or a share. The amount is credited when the
// collect popup reports back, not when it opens, and the figure used is the one it reports as
// collected.
void FreeCoinsPopup::openCoinCollectPopup(long long amount) {
    m_state = State::SteppedAside;
    engine::WeakRef<FreeCoinsPopup> self(this);
    CollectPopup* collect = CollectPopup::create(
        getParent(), "COLLECT_COINS_POPUP/TITLE", "COLLECT_COINS_POPUP/DESCRIPTION", amount, Currency::COINS,
        [self](Currency /*currency*/, long long collected) {
            FreeCoinsPopup* popup = self.get();
            if (popup == nullptr) {
                return;
            }
            // The delegate may be null; the popup then still comes back, without crediting
            // anything.
            if (popup->m_engineDelegate) {
                popup->m_engineDelegate->addCredits(collected, true, false, true);
            }
            popup->comeBack();
        });
    if (collect == nullptr) {
        // The reward was earned: it is paid even though the screen that shows it cannot be built.
        engine::log(engine::LogLevel::Error, kLogTag, "no collect popup, %lld coins credited without it", amount);
        if (m_engineDelegate) {
            m_engineDelegate->addCredits(amount, true, false, true);
        }
        // With no collect popup there is no callback to wait for, so the return has to happen here
        // or the popup would stay aside.
        comeBack();
    }
}

void FreeCoinsPopup::openWallOfferPopup() {
    m_state = State::SteppedAside;
    NormalPopup* message = PopupFactory::createWallOfferPopup(getParent());
    // Without a message no button will ever be pressed, so the popup returns at once.
    if (message == nullptr) {
        comeBack();
        return;
    }
    engine::WeakRef<FreeCoinsPopup> self(this);
    // Which button was pressed does not matter: the message has one outcome, the return of this
    // popup.
    message->m_pressedButtonCallback = [self](NormalPopup::PressedButtonType) {
        if (FreeCoinsPopup* popup = self.get()) {
            popup->comeBack();
        }
    };
}

// --- Advertising manager ------------------------------------------------------------------------

void FreeCoinsPopup::onAdStarted(unsigned adType) {
    // The day and session limits count ads started, not ads watched to their end.
    if (adType == IAdListener::VIDEO) {
        AdsHandler::getInstance()->recordRewardedVideoForDayLimit();
    } else if (adType == IAdListener::OFFER_WALL) {
        AdsHandler::getInstance()->recordOfferWallForDayLimit();
    }
}

void FreeCoinsPopup::onAdClosed(unsigned adType, bool giveReward) {
    // One request gets one outcome, so listening ends here whatever the result; the next press
    // registers again.
    AdsHandler::getInstance()->unregisterListener(this);
    if ((adType != IAdListener::VIDEO && adType != IAdListener::OFFER_WALL) || m_state == State::Closing) {
        return;
    }
    if (m_state == State::WaitingForAd) {
        // The popup stayed on screen during the ad, so without a reward resetting the state is
        // enough and comeBack is not needed. With a reward, stepAside below moves it straight on
        // to SteppedAside.
        m_state = State::Shown;
    }
    if (!giveReward) {
        updateUIState();
        return;
    }
    if (adType == IAdListener::VIDEO) {
        // A video pays the fixed m_videoReward, 300000 by default; the closing event itself
        // carries only a yes or no.
        stepAside([this] { openCoinCollectPopup(m_videoReward); });
    } else {
        stepAside([this] { openWallOfferPopup(); });
    }
}

void FreeCoinsPopup::onAdFailed(unsigned /*adType*/, unsigned /*failSubevent*/) {
    AdsHandler::getInstance()->unregisterListener(this);
    // The manager runs the function exactly once: when its message closes, or at once when it
    // can show none, so the popup always comes back.
    engine::WeakRef<FreeCoinsPopup> self(this);
    // The state may still be WaitingForAd here. stepAside replaces it and comeBack later sets
    // Shown, which makes the buttons respond again. The weak reference is copied into both nested
    // callbacks, so neither keeps the popup alive.
    stepAside([self] {
        AdsHandler::getInstance()->showAdsFailPopUp([self] {
            if (FreeCoinsPopup* popup = self.get()) {
                popup->comeBack();
            }
        });
    });
}

// --- Closing ------------------------------------------------------------------------------------

void FreeCoinsPopup::onHideStarted() {
    // Makes closing final: comeBack returns early from now on, and a video request still queued by
    // watchVideoButtonPressed is dropped.
    m_state = State::Closing;
    if (AdsHandler::hasInstance()) {
        AdsHandler::getInstance()->unregisterListener(this);
    }
}

void FreeCoinsPopup::onHideFinished() {
    // Runs once the popup has finished hiding, so the opener is not told while it is still on
    // screen.
    if (m_closeCallback) {
        m_closeCallback();
    }
}
