/*
 * Rebuilds a node tree as a separate one by recursion. cloneNodeHierarchy has cloneType make each
 * node and then attaches the copies of its children; cloneType chooses a maker by runtime type and
 * applies the shared properties afterwards. reparentNode stands apart, moving an existing node
 * instead of copying it.
 */
#include "bonusui/hud/CloneUtils.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/BitmapText.h"

namespace CloneUtils {

engine::Node* cloneNodeHierarchy(const engine::Node* node) {
    engine::Node* copy = cloneType(node);
    // Also covers a null `node`, which is why its children can be read below without another
    // check.
    if (copy == nullptr) {
        return nullptr;
    }
    // A label draws its text through a text child of its own, which its copy already has.
    const bool isLabel = dynamic_cast<const engine::ui::BitmapText*>(node) != nullptr;
    for (const engine::Node* child : node->getChildren()) {
        if (isLabel && dynamic_cast<const engine::Label*>(child) != nullptr) continue;
        // A child that cannot be copied is left out with its whole subtree, and its siblings are
        // still copied.
        if (engine::Node* childCopy = cloneNodeHierarchy(child)) copy->addChild(childCopy);
    }
    return copy;
}

engine::Node* cloneType(const engine::Node* node) {
    if (node == nullptr) {
        return nullptr;
    }
    engine::Node* copy = nullptr;
    if (auto* label = dynamic_cast<const engine::ui::BitmapText*>(node)) {
        copy = cloneLabel(label);
    } else if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        copy = cloneSprite(sprite);
    } else {
        // Any other kind of node becomes a plain one, which keeps its place and its children's
        // copies but not its own drawing.
        copy = clonePlainNode(node);
    }
    // Applied after creation, so the source's size and placement replace whatever the new node
    // started with.
    if (copy != nullptr) cloneNodeProperties(node, copy);
    return copy;
}

engine::ui::BitmapText* cloneLabel(const engine::ui::BitmapText* label) {
    return label != nullptr ? engine::ui::BitmapText::create(label->getString(), label->getFntFile()) : nullptr;
}

engine::Sprite* cloneSprite(const engine::Sprite* sprite) {
    if (sprite == nullptr) {
        return nullptr;
    }
    // A sprite that shows no frame copies as an empty sprite.
    engine::SpriteFrame* frame = sprite->getSpriteFrame();
    return frame != nullptr ? engine::Sprite::createFromFrame(frame) : engine::Sprite::create();
}

engine::Node* clonePlainNode(const engine::Node* node) { return node != nullptr ? engine::Node::create() : nullptr; }

void cloneNodeProperties(const engine::Node* from, engine::Node* to) {
    if (from == nullptr || to == nullptr) {
        return;
    }
    to->setContentSize(from->getContentSize());
    to->setPosition(from->getPosition());
    to->setAnchorPoint(from->getAnchorPoint());
    // Each axis is copied separately, so a mirrored scale such as (-1, 1) or unequal skews
    // survive.
    to->setScaleX(from->getScaleX());
    to->setScaleY(from->getScaleY());
    to->setRotationSkewX(from->getRotationSkewX());
    to->setRotationSkewY(from->getRotationSkewY());
    to->setVisible(from->isVisible());
}

void reparentNode(engine::Node* node, engine::Node* newParent) {
    if (node == nullptr || newParent == nullptr) {
        return;
    }
    // The old parent may hold the last reference, so this one keeps the node alive between removal
    // and adding. No coordinates are converted here.
    engine::RefPtr<engine::Node> keep(node);
    node->removeFromParent(false);
    newParent->addChild(node);
}

}  // namespace CloneUtils
