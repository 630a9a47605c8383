#pragma once

#include <string>

namespace engine {
class Node;
class SceneNodeData;
}

// The widget half of node_properties: scene descriptions of the `engine::ui` types.
namespace engine::widget_properties {

// A new autoreleased widget of the description's type; nullptr when the type is not a widget type.
Node* createWidget(const SceneNodeData& data);
// `touchEnabled`, `enabled` and an image view's `flip`; nothing for other nodes.
void applyStandard(Node& node, const SceneNodeData& data);
// The widget type's own fields, for the node's actual class.
void applyType(Node& node, const SceneNodeData& data);
// What depends on the size and so comes after it (a scroll view's inner size).
void applyAfterSize(Node& node, const SceneNodeData& data);
// `layout` as the node's LayoutComponent, replacing one.
void applyLayoutComponent(Node& node, const SceneNodeData& data);
// An image view's picture; false when the node is not an image view.
bool applyPicture(Node& node, const std::string& name, bool isFrame);

}  // namespace engine::widget_properties
