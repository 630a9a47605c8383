/*
 * Builds a card from a back and a face sprite and animates them. The value is added as a child of
 * the face, so it is hidden, shown and pulsed together with it. A flip squeezes the whole card,
 * while the pulse scales the face alone, so the two animations work on different nodes.
 */
#include "minigames/cardflip/DuziZeviCardNode.h"

#include <cstdio>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

namespace {

constexpr float kPulseScale = 1.2f;
constexpr float kPulseHalfSeconds = 0.3f;
constexpr unsigned kPulseCount = 3;
constexpr float kValueLabelScale = 0.3f;

engine::Sprite* frameSprite(const std::string& frameName) {
    engine::Sprite* sprite = engine::Sprite::createFromFrameName(frameName);
    ENGINE_SOFT_ASSERT(sprite != nullptr, "card-flip frame '" + frameName + "' is not in the sprite frame cache");
    // The empty sprite lets callers use the result without a null check.
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

std::string cardFrameName(int imageIndex, int side) {
    char name[48];
    // Image index 0 gives "bonusgame1_02.png" for the back and "bonusgame1_01.png" for the face.
    std::snprintf(name, sizeof(name), "bonusgame1_%d%d.png", imageIndex, side);
    return name;
}

}  // namespace

DuziZeviCardNode* DuziZeviCardNode::create(int imageIndex) {
    return ::engine::createObject<DuziZeviCardNode>(cardFrameName(imageIndex, 2), cardFrameName(imageIndex, 1));
}

bool DuziZeviCardNode::init(const std::string& backFrameName, const std::string& faceFrameName) {
    if (!engine::Node::init()) {
        return false;
    }
    m_backSprite = frameSprite(backFrameName);
    m_faceSprite = frameSprite(faceFrameName);
    addChild(m_backSprite);
    addChild(m_faceSprite);
    initState();
    return true;
}

void DuziZeviCardNode::initState() {
    m_isTurned = false;
    m_faceSprite->setVisible(false);
}

void DuziZeviCardNode::setBonusValue(int32_t value) {
    m_bonusValue = value;
    // Child positions count from the face's lower left corner, so half its size is the centre.
    // Each call adds a child and removes none, so a card needs this once.
    const engine::Size face = m_faceSprite->getContentSize();
    if (value < 0) {
        engine::Sprite* picture = frameSprite(kHigherWinFrame);
        picture->setPosition({face.width / 2, face.height / 2});
        m_faceSprite->addChild(picture);
        return;
    }
    char text[24];
    std::snprintf(text, sizeof(text), "%s%d", "x", value);
    engine::Label* label = engine::Label::createWithBitmapFont(kValueFont, text);
    if (label == nullptr) {
        return;  // the font loader has named the file
    }
    label->setPosition({face.width / 2 - 2.5f, face.height / 2 - 5.0f});
    label->setScale(kValueLabelScale);
    m_faceSprite->addChild(label);
}

bool DuziZeviCardNode::runFlip() {
    if (m_isTurned) {
        return false;
    }
    runFlipAction(kFlipSeconds);
    // Set as the flip starts, not when it ends, so a second call during the animation is refused.
    m_isTurned = true;
    return true;
}

void DuziZeviCardNode::runFlipAction(float duration) {
    // The sprites change places while the card has no width, which hides the swap. With
    // kFlipSeconds the whole turn takes 0.4 s.
    runAction(engine::Sequence::create(engine::ScaleTo::create(duration, 0.0f, 1.0f),
                                       engine::CallFunction::create([this] { onReplaceImage(); }),
                                       engine::ScaleTo::create(duration, 1.0f, 1.0f)));
}

void DuziZeviCardNode::onReplaceImage() {
    // Read before either sprite changes, because both new states derive from it.
    const bool faceWasVisible = m_faceSprite->isVisible();
    m_faceSprite->setVisible(!faceWasVisible);
    m_backSprite->setVisible(faceWasVisible);
}

void DuziZeviCardNode::runScaleAction() {
    // Ends at scale 1 after 1.8 s in all.
    m_faceSprite->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::ScaleTo::create(kPulseHalfSeconds, kPulseScale),
                                 engine::ScaleTo::create(kPulseHalfSeconds, 1.0f)),
        kPulseCount));
}
