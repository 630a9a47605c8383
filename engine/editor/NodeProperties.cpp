/*
 * Turns a parsed scene description into a live node: one function creates the node for its type,
 * and the others copy fields onto it in steps that the caller puts in order. Plain nodes, sprites,
 * skeletons and particle systems are handled here, and the remaining types and fields are passed
 * on to widget_properties. The functions share no state; they read the description and write to
 * the node. The type step sets the picture, so the size step has to follow it.
 */
#include "engine/editor/NodeProperties.h"

#include "engine/base/Assert.h"
#include "engine/editor/SceneData.h"
#include "engine/editor/SceneSchema.h"
#include "engine/editor/WidgetProperties.h"
#include "engine/particles/QuadParticleSystem.h"
#include "engine/scene/ExtensionData.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

namespace engine::node_properties {

namespace {

namespace schema = scene_schema;

// A value of another type counts as absent: a number or a string gives the fallback and is not
// converted.
bool flag(const SceneNodeData& data, const char* field, bool fallback) {
    const Value& v = data.field(field);
    return v.getType() == Value::Type::Boolean ? v.asBool() : fallback;
}

std::string text(const SceneNodeData& data, const char* field) { return data.field(field).asString(); }

// An empty name and a failed load end the same way, with the assertion and an empty system, so the
// tree keeps a particle node at this place.
Node* createParticleSystem(const SceneNodeData& data) {
    std::string file = text(data, "file");
    if (!file.empty()) {
        if (QuadParticleSystem* system = QuadParticleSystem::create(file)) {
            return system;
        }
    }
    ENGINE_SOFT_ASSERT(false, "scene node '" + data.name() + "': particle file '" + file + "' cannot be loaded");
    return QuadParticleSystem::createEmpty();
}

Node* createSkeleton(const SceneNodeData& data) {
    // The field holds the path without an extension: "hero" loads hero.json and hero.atlas.
    std::string base = text(data, "file");
    if (!base.empty()) {
        if (SkeletonNode* skeleton = SkeletonNode::createFromFiles(base + ".json", base + ".atlas")) {
            return skeleton;
        }
    }
    // A stand-in keeps the tree's shape (and its name) so that lookups and layout still work.
    ENGINE_SOFT_ASSERT(false, "scene node '" + data.name() + "': skeleton '" + base + "' cannot be loaded");
    // This is a plain Node, so the cast in applyType fails for it and the skeleton fields are
    // skipped.
    return Node::create();
}

void applySprite(Sprite& sprite, const SceneNodeData& data) {
    // The frame wins when both fields are present; the file is then not loaded.
    if (data.has("frame")) {
        sprite.setSpriteFrame(text(data, "frame"));
    } else if (data.has("file")) {
        sprite.setTexture(text(data, "file"));
    }
}

void applySkeleton(SkeletonNode& skeleton, const SceneNodeData& data) {
    if (data.has("timeScale")) {
        skeleton.setTimeScale(data.field("timeScale").asFloat());
    }
    if (data.has("animation")) {
        std::string animation = text(data, "animation");
        // A null track is reported by the assertion below, but the skeleton stays in the tree.
        SkeletonTrack* track = skeleton.setAnimation(0, animation, flag(data, "loop", false));
        ENGINE_SOFT_ASSERT(track != nullptr, "scene node '" + data.name() + "': skeleton '" + skeleton.getJsonFile() +
                                                 "' has no animation '" + animation + "'");
    }
}

}  // namespace

Node* createStandardNode(const SceneNodeData& data) {
    const std::string& type = data.type();
    if (type == "Node") return Node::create();
    if (type == "Sprite") return Sprite::create();
    if (type == "ParticleSystem") return createParticleSystem(data);
    if (type == "Skeleton") return createSkeleton(data);
    // Types not matched above go to the widget code, and its result is returned as it is, null
    // included.
    return widget_properties::createWidget(data);
}

// The optional reads leave the node's value alone when the field yields nothing. With `defaults`,
// the two cascade setters run even for absent fields and flag() supplies true; without it, absent
// cascade fields keep what a nested scene's root already has.
void applyStandard(Node& node, const SceneNodeData& data, bool defaults) {
    if (data.has("name")) node.setName(data.name());
    if (data.has("tag")) node.setTag(data.field("tag").asInt());
    if (auto v = schema::readVec2(data.field("position"))) node.setPosition(*v);
    if (auto v = schema::readVec2(data.field("anchor"))) node.setAnchorPoint(*v);
    if (auto v = schema::readNumberOrVec2(data.field("scale"))) node.setScale(v->x, v->y);
    // Rotation is kept per axis, so both parts are written even when the file gives a single
    // number.
    if (auto v = schema::readNumberOrVec2(data.field("rotation"))) {
        node.setRotationSkewX(v->x);
        node.setRotationSkewY(v->y);
    }
    if (auto v = schema::readVec2(data.field("skew"))) {
        node.setSkewX(v->x);
        node.setSkewY(v->y);
    }
    // The field is present here, so the fallback matters just for a value that is not a boolean;
    // such a node is shown.
    if (data.has("visible")) node.setVisible(flag(data, "visible", true));
    if (data.has("z")) node.setLocalZOrder(data.field("z").asInt());
    if (data.has("globalZ")) node.setGlobalZOrder(data.field("globalZ").asFloat());
    // Cascade first, so that the node's own opacity and colour reach its subtree at once.
    if (defaults || data.has("cascadeOpacity")) node.setCascadeOpacity(flag(data, "cascadeOpacity", true));
    if (defaults || data.has("cascadeColor")) node.setCascadeColor(flag(data, "cascadeColor", true));
    if (data.has("opacity")) node.setOpacity(schema::readByte(data.field("opacity")));
    if (auto v = schema::readColor3(data.field("color"))) node.setColor(*v);
    if (data.has("flip")) {
        const ValueVector& flip = data.field("flip").asValueVector();
        // A list that does not have exactly two entries is ignored, as is the field on a node that
        // is not a sprite.
        if (auto* sprite = dynamic_cast<Sprite*>(&node); sprite != nullptr && flip.size() == 2) {
            sprite->setFlippedX(flip[0].asBool());
            sprite->setFlippedY(flip[1].asBool());
        }
    }
    widget_properties::applyStandard(node, data);
}

void applyType(Node& node, const SceneNodeData& data) {
    const std::string& type = data.type();
    // The type name picks the branch and the cast then checks the real object, because a custom
    // class may have created a node of another kind.
    if (type == "Sprite") {
        if (auto* sprite = dynamic_cast<Sprite*>(&node)) applySprite(*sprite, data);
    } else if (type == "Skeleton") {
        if (auto* skeleton = dynamic_cast<SkeletonNode*>(&node)) applySkeleton(*skeleton, data);
    } else {
        widget_properties::applyType(node, data);
    }
}

void applySize(Node& node, const SceneNodeData& data) {
    if (auto v = schema::readVec2(data.field("size"))) node.setContentSize(Size(v->x, v->y));
    // Runs even when the description has no `size`.
    widget_properties::applyAfterSize(node, data);
}

void applyExtensionData(Node& node, const SceneNodeData& data) {
    // Presence decides, not content: an empty string still gives the node a component.
    if (!data.hasCustomProperty()) return;
    // A nested scene's root can already have this component from its own description; removing it
    // first lets the referencing node's data take its place.
    node.removeComponent(ExtensionData::kName);
    node.addComponent(ExtensionData::create(data.customProperty()));
}

void applyLayoutComponent(Node& node, const SceneNodeData& data) { widget_properties::applyLayoutComponent(node, data); }

void applyPicture(Node& node, const std::string& name, bool isFrame) {
    // True means the widget code has dealt with the node, so the sprite case is not tried.
    if (widget_properties::applyPicture(node, name, isFrame)) return;
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        if (isFrame) {
            sprite->setSpriteFrame(name);
        } else {
            sprite->setTexture(name);
        }
    }
}

}  // namespace engine::node_properties
