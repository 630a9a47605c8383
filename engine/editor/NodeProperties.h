#pragma once

#include <string>

namespace engine {
class Node;
class SceneNodeData;
}

// How scene descriptions become node state: creation of the standard node types and the
// properties every type, or one type, reads. Shared by the default node reader, the loader's
// nested-scene overrides and the timeline's picture keys.
namespace engine::node_properties {

// A new autoreleased node of the description's standard type; nullptr for "SceneRef" (the
// loader builds those) and unknown types. Missing assets give the type's documented empty
// state and a soft assertion naming the asset.
Node* createStandardNode(const SceneNodeData& data);

// Fields every type has (name, tag, position, anchor, scale, rotation, skew, visible, opacity,
// colour, cascade flags, z, global z, flip, touch and enabled flags), without the size. With
// `defaults` a loaded node also gets the defaults that differ from code-created nodes (cascade
// on); without, only fields present are applied (a nested scene's root overridden by its
// referencing node).
void applyStandard(Node& node, const SceneNodeData& data, bool defaults);
// The type's own fields, for the node's actual class; fields of another class are skipped.
void applyType(Node& node, const SceneNodeData& data);
// `size`, after the picture so that it wins over the picture's size.
void applySize(Node& node, const SceneNodeData& data);
// `userData` / `customProperty` as the node's ExtensionData component (replacing one).
void applyExtensionData(Node& node, const SceneNodeData& data);
// `layout` as the node's LayoutComponent (replacing one).
void applyLayoutComponent(Node& node, const SceneNodeData& data);

// Shows a picture (a sprite-frame name or an image file) on a sprite or an image view; other
// nodes are left as they are. A missing picture is a soft assertion and changes nothing.
void applyPicture(Node& node, const std::string& name, bool isFrame);

}  // namespace engine::node_properties
