#pragma once

namespace engine {
class Node;
class Sprite;
namespace ui {
class BitmapText;
}
}  // namespace engine

// Copies of what a box shows, for the element that flies its rewards to the HUD: texts, pictures
// and the nodes between them, with their place, size, scale, rotation and visibility; nothing
// else (colour, opacity, drawing order, names, actions) is carried over. The copies are
// autoreleased; null in, null out.
namespace CloneUtils {

// `node` and its subtree, children in their order. A text label's own renderer is no child to copy.
engine::Node* cloneNodeHierarchy(const engine::Node* node);
// A label, a sprite or a plain node after the kind of `node`, with its properties.
engine::Node* cloneType(const engine::Node* node);
engine::ui::BitmapText* cloneLabel(const engine::ui::BitmapText* label);  // text and font
engine::Sprite* cloneSprite(const engine::Sprite* sprite);               // the same sprite frame
engine::Node* clonePlainNode(const engine::Node* node);
// Content size, position, anchor, scales, rotation skews and visibility, in that order.
void cloneNodeProperties(const engine::Node* from, engine::Node* to);
// Moves `node` under `newParent` without destroying it on the way.
void reparentNode(engine::Node* node, engine::Node* newParent);

}  // namespace CloneUtils
