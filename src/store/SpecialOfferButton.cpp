/*
 * Drives the button through its shown and hidden states, its alternating caption and its presses.
 * init builds the scene, starts the switch timer and leaves the node hidden; playShowAnimation and
 * playHideAnimation then set the flags, start or stop the timer and report through their
 * callbacks. At each tick the timer flips m_textState and plays an animation in two halves, with
 * the caption replaced between them. setTimeLeft keeps the formatted time ready for the next flip.
 * A press passes one random entry of the shared offer list to the button callback.
 */
#include "store/SpecialOfferButton.h"

#include <cstdlib>
#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace {

// Names the timer: schedule and unschedule must use the same key, or hiding the button would leave
// the switch running.
constexpr const char* kTextSwitchKey = "SpecialOfferButton::scheduleTextSwitchState";
constexpr const char* kLogTag = "SpecialOfferButton";

}  // namespace

SpecialOfferButton* SpecialOfferButton::create(std::vector<SpecialOfferType>& availableOffers,
                                               const ButtonCB& buttonCB, const DestroyCB& destroyCB,
                                               const ShowCB& showCB, const HideCB& hideCB) {
    // The nothrow form returns null when memory runs out instead of throwing, which is why the
    // result is checked.
    auto* button = new (std::nothrow) SpecialOfferButton(availableOffers);
    if (button == nullptr) {
        return nullptr;
    }
    if (!button->init(buttonCB, destroyCB, showCB, hideCB)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

SpecialOfferButton::SpecialOfferButton(std::vector<SpecialOfferType>& availableOffers)
    : m_availableOffers(availableOffers) {}

// init stores the callbacks before it loads the scene, so a button that fails later in init also
// reports its destruction. The callback gets an object already being destroyed: it may use the
// pointer to forget the button, not to keep it. The timeline is null if init stopped before
// creating it.
SpecialOfferButton::~SpecialOfferButton() {
    if (m_destroyCB) {
        m_destroyCB(this);
    }
    if (m_timeline != nullptr) {
        m_timeline->release();
    }
}

bool SpecialOfferButton::init(const ButtonCB& buttonCB, const DestroyCB& destroyCB, const ShowCB& showCB,
                              const HideCB& hideCB) {
    if (!engine::Node::init()) {
        return false;
    }
    m_buttonCB = buttonCB;
    m_destroyCB = destroyCB;
    m_showCB = showCB;
    m_hideCB = hideCB;

    engine::Node* scene = engine::SceneLoader::createNode(kSceneFile);
    if (scene == nullptr) {
        return false;
    }
    scene->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(scene);

    m_btnSpecialOffer = UIChildCaster::findChildByNameRecursively<engine::ui::Button>(scene, "btnSpecialOffer");
    if (m_btnSpecialOffer == nullptr) {
        return false;
    }
    m_btnSpecialOffer->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { onButtonPressed(sender, type); });
    // The node takes the size of the inner button, so a parent that lays it out by content size
    // works with the size of the part that takes presses.
    setContentSize(m_btnSpecialOffer->getContentSize());

    engine::Node* title = UIChildCaster::findChildByNameRecursively<engine::Node>(m_btnSpecialOffer, "Title");
    if (title == nullptr) {
        return false;
    }
    m_textBounds = UIChildCaster::findChildByNameRecursively<engine::ui::Layout>(title, "txtSpecialOfferBounds");
    engine::Node* nodeTitle = UIChildCaster::findChildByNameRecursively<engine::Node>(title, "nodeTitle");
    m_text = nodeTitle != nullptr
                 ? UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(nodeTitle, "txtSpecialOffer")
                 : nullptr;
    m_buttonFx = UIChildCaster::findChildByNameRecursively<engine::Node>(m_btnSpecialOffer, "nodeBtnFx");
    // Later methods use these parts without null checks, so a scene that lacks one has to fail
    // here.
    if (m_textBounds == nullptr || m_text == nullptr || m_buttonFx == nullptr) {
        return false;
    }

    m_timeline = engine::SceneLoader::createTimeline(kSceneFile);
    GAME_ASSERT(m_timeline != nullptr, "m_timeline != nullptr && \"Timeline for SpecialOfferButton.csb not found!\"");
    // The button calls the timeline through its own pointer for the rest of its life, so it holds
    // its own reference; the destructor releases it.
    m_timeline->retain();
    scene->runAction(m_timeline);

    setVisible(false);
    scheduleTextSwitch();
    return true;
}

void SpecialOfferButton::scheduleTextSwitch() {
    schedule([this](float dt) { scheduleTextSwitchState(dt); }, kTextSwitchSeconds, kTextSwitchKey);
}

void SpecialOfferButton::setTimeLeft(int seconds) {
    m_timeLeftText = CommonModuleUtils::getFormattedTimeString(seconds);
    // In the title state the text is only stored, and showCaption picks it up at the next switch
    // to the time left.
    if (m_textState == ESpecialOfferState::TimeLeft) {
        m_text->setString(m_timeLeftText);
        showCaption();
    }
}

void SpecialOfferButton::showCaption() {
    m_text->setString(m_textState == ESpecialOfferState::Title ? std::string(kTitleText) : m_timeLeftText);
    // The two captions differ in length, so the fit to the bounds is redone after each change of
    // text.
    CommonModuleUtils::autofitString(m_text, m_textBounds->getBoundingBox().size, 0);
}

void SpecialOfferButton::enableButtons(bool enable) {
    CommonModuleUtils::setEnabled(m_btnSpecialOffer, enable, engine::Color3B(192, 192, 192));
}

void SpecialOfferButton::playShowAnimation() {
    m_isShown = true;
    setVisible(true);
    m_isPressable = true;
    playIdleAnimation();
    // Hiding the button or leaving the scene removes the timer, so each show has to schedule it
    // again.
    scheduleTextSwitch();
    m_showCB(this);
}

void SpecialOfferButton::playIdleAnimation() { m_timeline->play("Idle", true); }

// Plays "FirstText", changes the caption at its last frame, then plays "SecondText" and returns to
// "Idle". Asking for the current state does nothing, so a running switch is not restarted.
// m_textState changes at once but the caption only at the halfway point.
void SpecialOfferButton::playSwitchTextAnimation(ESpecialOfferState state) {
    if (state == m_textState) {
        return;
    }
    m_textState = state;
    m_timeline->stop();
    m_timeline->setLastFrameCallback([this] {
        // The callback is removed before the next animation is set up, so it does not fire again
        // at that animation's last frame.
        m_timeline->clearLastFrameCallback();
        showCaption();
        m_timeline->setLastFrameCallback([this] {
            m_timeline->clearLastFrameCallback();
            m_timeline->play("Idle", false);
        });
        m_timeline->play("SecondText", false);
    });
    m_timeline->play("FirstText", false);
}

// The state starts as TimeLeft, so the first tick switches to the title.
void SpecialOfferButton::scheduleTextSwitchState(float /*dt*/) {
    playSwitchTextAnimation(m_textState == ESpecialOfferState::Title ? ESpecialOfferState::TimeLeft
                                                                     : ESpecialOfferState::Title);
}

// The flags are cleared before the callback runs, so a manager that asks isShown() from it already
// gets false.
void SpecialOfferButton::playHideAnimation() {
    m_isShown = false;
    m_isPressable = false;
    m_timeline->stop();
    setVisible(false);
    unschedule(kTextSwitchKey);
    m_hideCB(this);
}

void SpecialOfferButton::onExit() {
    engine::Node::onExit();
    unschedule(kTextSwitchKey);
}

void SpecialOfferButton::onButtonPressed(engine::Ref* /*sender*/, engine::ui::TouchEventType type) {
    switch (type) {
        case engine::ui::TouchEventType::Began:
            m_buttonFx->setVisible(false);
            return;
        case engine::ui::TouchEventType::Canceled:
            m_buttonFx->setVisible(true);
            return;
        case engine::ui::TouchEventType::Moved:
            return;
        case engine::ui::TouchEventType::Ended:
            break;
    }
    // The effect hidden on Began comes back before the checks below, so even a press that is then
    // ignored restores it.
    m_buttonFx->setVisible(true);
    // playHideAnimation clears this flag, so a touch that ends after the button was hidden reports
    // nothing.
    if (!m_isPressable) {
        return;
    }
    SoundsHandler::playSfx("btn-click");
    // The manager hides the button before its list empties for good; a press in between finds
    // nothing to offer and reports nothing.
    if (m_availableOffers.empty()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "pressed with no offer available: nothing to report");
        return;
    }
    if (!m_buttonCB) {
        return;
    }
    // The empty check above also keeps this modulo from dividing by zero. lrand48 is never
    // negative, so the cast keeps its value: with 3 offers, a draw of 7 gives index 1.
    const auto index = static_cast<unsigned long>(lrand48()) % m_availableOffers.size();
    m_buttonCB(this, m_availableOffers[index]);
}
