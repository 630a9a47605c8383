/*
 * Connects one meter's activate button to that meter's events. init finds the button and its
 * timeline inside the given node and adds four listeners, which from then on call show, hide,
 * enable, disable and reset. Two states are kept apart: m_isActive tells whether the meter offers
 * its activation, and the button's own enabled flag whether it takes a press right now.
 */
#include "hud/meters/MeterActivateButton.h"

#include "commonui/UIChildCaster.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Button.h"
#include "hud/meters/MeterEventNameProvider.h"

MeterActivateButton::MeterActivateButton()
    : m_buttonNode(nullptr),
      m_timeline(nullptr),
      m_activatorButton(nullptr),
      m_eventDispatcher(engine::Director::getInstance()->getEventDispatcher()),
      m_shownStateListener(nullptr),
      m_resetListener(nullptr),
      m_activeStateListener(nullptr),
      m_spinStartListener(nullptr),
      m_isActive(false) {}

MeterActivateButton::~MeterActivateButton() { removeAllListeners(); }

void MeterActivateButton::init(engine::Node* buttonNode, const std::string& meterName) {
    // Removes the listeners of an earlier init first; a second init would otherwise overwrite the
    // pointers needed to remove them.
    reset();
    m_meterName = meterName;
    m_buttonNode = buttonNode;
    if (m_buttonNode == nullptr) {
        return;
    }
    // Hidden while the parts are looked up, so that a node without its button is left hidden.
    m_buttonNode->setVisible(false);
    m_timeline = engine::SceneLoader::getNodeTimeline(m_buttonNode);
    GAME_ASSERT(m_timeline != nullptr, "m_timeline");
    engine::Node* rootNode = UIChildCaster::getChildByName<engine::Node>(m_buttonNode, "rootNode");
    m_activatorButton = UIChildCaster::getChildByName<engine::ui::Button>(rootNode, "btnActivator");
    if (m_activatorButton == nullptr) {
        // An invalid scene: the lookup reported it; the meter goes on without its button.
        m_buttonNode = nullptr;
        m_timeline = nullptr;
        return;
    }
    m_activatorButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType phase) { activateBtnPressed(sender, phase); });
    // Starting disabled also matters to enable, which returns early on a button that is already
    // enabled.
    m_activatorButton->setTouchEnabled(false);
    m_activatorButton->setEnabled(false);
    addMeterButtonShowListener();
    addMeterUIResetListener();
    addMeterButtonActiveStateChangeListener();
    addMeterOnSpinStartListener();
    m_buttonNode->setVisible(true);
}

void MeterActivateButton::reset() {
    m_buttonNode = nullptr;
    m_timeline = nullptr;
    m_activatorButton = nullptr;
    m_isActive = false;
    removeAllListeners();
}

void MeterActivateButton::activateBtnPressed(engine::Ref*, engine::ui::TouchEventType touchPhase) {
    // Acts on the release, and only while active and enabled. After a reset the button still
    // carries the touch callback, but m_isActive is false then, so a late press ends here.
    if (touchPhase != engine::ui::TouchEventType::Ended || !m_isActive || m_activatorButton == nullptr ||
        !m_activatorButton->isEnabled()) {
        return;
    }
    m_eventDispatcher->dispatchCustomEvent(eventName(MeterEvents::kActivateButtonPressed));
    // Prevents a second press; disable leaves m_isActive as it is.
    disable();
}

void MeterActivateButton::enable() {
    // The last test keeps a repeated active event from restarting the animation and announcing the
    // enabling again.
    if (!m_isActive || !isNodeVisible() || m_activatorButton->isEnabled()) {
        return;
    }
    m_activatorButton->setTouchEnabled(true);
    m_activatorButton->setEnabled(true);
    m_timeline->setLastFrameCallback([this] { onEnableAnimationFinish(); });
    m_timeline->play("Enable", false);
    m_eventDispatcher->dispatchCustomEvent(eventName(MeterEvents::kActivateButtonEnabled));
}

void MeterActivateButton::disable() {
    // init and reset leave a node set only together with its button and timeline, so this one test
    // covers all three.
    if (!isNodeVisible()) {
        return;
    }
    m_activatorButton->setTouchEnabled(false);
    m_activatorButton->setEnabled(false);
    m_timeline->clearLastFrameCallback();
    m_timeline->pauseAtFrame(0);
}

void MeterActivateButton::onEnableAnimationFinish() { m_timeline->clearLastFrameCallback(); }

void MeterActivateButton::show() {
    if (m_buttonNode != nullptr) {
        m_buttonNode->setVisible(true);
    }
}

void MeterActivateButton::hide() {
    if (m_buttonNode != nullptr) {
        m_buttonNode->setVisible(false);
    }
}

bool MeterActivateButton::isNodeVisible() const { return m_buttonNode != nullptr && m_buttonNode->isVisible(); }

std::string MeterActivateButton::eventName(const char* name) const {
    return MeterEventNameProvider::getMeterEventName(m_meterName, name);
}

void MeterActivateButton::addMeterButtonShowListener() {
    // The user data serves as a flag: a non-null pointer means shown, null means hidden, and what
    // it points to is not read.
    m_shownStateListener = m_eventDispatcher->addCustomEventListener(
        eventName(MeterEvents::kButtonShownStateChange),
        [this](engine::CustomEvent* event) { event->getUserData() != nullptr ? show() : hide(); });
}

void MeterActivateButton::addMeterUIResetListener() {
    m_resetListener = m_eventDispatcher->addCustomEventListener(eventName(MeterEvents::kButtonReset),
                                                                [this](engine::CustomEvent*) { reset(); });
}

void MeterActivateButton::addMeterButtonActiveStateChangeListener() {
    m_activeStateListener = m_eventDispatcher->addCustomEventListener(
        eventName(MeterEvents::kButtonActiveStateChange), [this](engine::CustomEvent* event) {
            // Stored before the call, because enable returns at once while m_isActive is false.
            m_isActive = event->getUserData() != nullptr;
            m_isActive ? enable() : disable();
        });
}

void MeterActivateButton::addMeterOnSpinStartListener() {
    m_spinStartListener = m_eventDispatcher->addCustomEventListener(eventName(MeterEvents::kOnSpinStart),
                                                                    [this](engine::CustomEvent*) { disable(); });
}

void MeterActivateButton::removeAllListeners() {
    // Goes through the addresses of the pointers so that each becomes null once removed; a reset
    // followed by the destructor then removes nothing twice.
    for (engine::EventListener** listener :
         {&m_shownStateListener, &m_resetListener, &m_activeStateListener, &m_spinStartListener}) {
        if (*listener != nullptr) {
            m_eventDispatcher->removeEventListener(*listener);
            *listener = nullptr;
        }
    }
}
