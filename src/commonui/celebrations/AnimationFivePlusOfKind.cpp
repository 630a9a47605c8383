/*
 * Plays one scene file from its first to its last frame and reports back when it is done. The
 * creation step builds the scene, scales it and fits the number into it, entering the stage plays
 * the effect, and the opener's call to startAnimation runs the timeline. Until that call nothing
 * moves and no end callback can come from the timeline.
 */
#include "commonui/celebrations/AnimationFivePlusOfKind.h"

#include <string>

#include "commonui/NodeCreation.h"
#include "commonui/UIChildCaster.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"

AnimationFivePlusOfKind* AnimationFivePlusOfKind::create(const Callback& onEnd, bool playSounds, int numberOfKind) {
    engine::RefPtr<AnimationFivePlusOfKind> layer = NodeCreation::adopt(new AnimationFivePlusOfKind());
    layer->m_onAnimationEnd = onEnd;
    layer->m_playSounds = playSounds;
    layer->m_numberOfKind = numberOfKind;
    if (!layer->init(kScene)) {
        return nullptr;
    }
    layer->adjustScale("centerContainer");
    layer->setNumberOfKind();
    return NodeCreation::autoreleased(layer);
}

void AnimationFivePlusOfKind::setNumberOfKind() {
    engine::Node* node = m_baseLayer;
    for (const char* name : {"Layer", "centerContainer", "popup", "separateLetters"}) {
        node = UIChildCaster::getChildByName<engine::Node>(node, name);
        if (node == nullptr) {
            return;  // reported by the lookup
        }
    }
    auto* number = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(node, "txtNum");
    if (number == nullptr) {
        return;
    }
    // The old width must be read before the new string is set, because the label's size follows
    // its text. A label growing from 40 to 60 puts the letters' node at x = 10.
    const float oldWidth = number->getContentSize().width;
    number->setString(std::to_string(m_numberOfKind));
    // The letters move by half the number's growth, so number and letters stay centred together.
    node->setPositionX((number->getContentSize().width - oldWidth) * 0.5f);
}

void AnimationFivePlusOfKind::onEnter() {
    AnimationBaseLayer::onEnter();
    playSound(std::to_string(m_numberOfKind) + "_of_a_Kind_Sound");
}

void AnimationFivePlusOfKind::startAnimation() {
    m_timeline->setSpeed(kTimelineSpeed);
    // The timeline does not loop, so its last frame is what ends the celebration.
    m_timeline->setLastFrameCallback([this] { animationEndCallback(); });
    m_timeline->playFrom(0, false);
}
