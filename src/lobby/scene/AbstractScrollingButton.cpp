/*
 * Builds a touch button from an editor scene and supplies the behaviour its derived buttons share.
 * init loads the scene, looks up the faces and glow by name and routes touches to the virtual
 * onButtonPressed, which swaps the faces and on a release ends in the derived buttonPressed.
 * Derived classes choose their looping animation through playLooped.
 */
#include "lobby/scene/AbstractScrollingButton.h"

#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/ImageView.h"
#include "hud/HudControls.h"
#include "services/analytics/AnalyticsHandler.h"

AbstractScrollingButton::AbstractScrollingButton() = default;

AbstractScrollingButton::~AbstractScrollingButton() = default;

bool AbstractScrollingButton::init(const std::string& csbFile) {
    if (!engine::ui::Widget::init()) {
        return false;
    }
    // Virtual, so it runs here and not in the constructor, where the derived override could not be
    // reached yet.
    setButtonName();
    m_rootNode = engine::SceneLoader::createNode(csbFile);
    if (m_rootNode == nullptr) {
        return false;
    }
    m_timeline = engine::SceneLoader::createTimeline(csbFile);
    // A scene without a timeline still makes a working button; playLooped then does nothing.
    if (m_timeline) {
        m_rootNode->runAction(m_timeline.get());
    }
    m_activeState = UIChildCaster::findChildByNameRecursively<engine::ui::ImageView>(m_rootNode, "ActiveState");
    m_inactiveState = UIChildCaster::findChildByNameRecursively<engine::ui::ImageView>(m_rootNode, "InactiveState");
    m_borderGlow = UIChildCaster::findChildByNameRecursively<engine::Node>(m_rootNode, "nodeBorderGlow");
    hudcontrols::showNode(m_inactiveState, false);

    setContentSize(m_rootNode->getContentSize());
    setTouchEnabled(true);
    addChild(m_rootNode);
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    // The call is virtual, so a derived override can drop a touch before any face changes.
    addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType phase) { onButtonPressed(sender, phase); });
    return true;
}

void AbstractScrollingButton::setTextureState(bool active) {
    hudcontrols::showNode(m_borderGlow, active);
    hudcontrols::showNode(m_activeState, active);
    hudcontrols::showNode(m_inactiveState, !active);
}

void AbstractScrollingButton::onButtonPressed(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType phase) {
    // A cancelled touch restores the active face too, otherwise the button would stay looking
    // pressed.
    setTextureState(phase == engine::ui::Widget::TouchEventType::Ended ||
                    phase == engine::ui::Widget::TouchEventType::Canceled);
    if (!hudcontrols::isEnded(phase)) {
        return;
    }
    AnalyticsHandler::postUIEvent(getName(), kLocation, "button", "click");
    SoundsHandler::playSfx("btn-click", false);
    // Runs last, so a face the derived action sets replaces the active one restored above.
    buttonPressed();
}

void AbstractScrollingButton::playLooped(const std::string& animation) {
    if (m_timeline) {
        m_timeline->stop();
        m_timeline->play(animation, true);
    }
}
