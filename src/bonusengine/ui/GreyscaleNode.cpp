/*
 * Hands the engine's grey-scale program to nodes around this one. The program is fetched in
 * init(), the mode comes from setUserData(), and onEnter() applies both, so the mode has to be set
 * before the node enters the scene. Nodes added later are not coloured until this node enters
 * again.
 */
#include "bonusengine/ui/GreyscaleNode.h"

#include "engine/base/Assert.h"
#include "engine/scene/ShaderProgram.h"
#include "engine/ui/BitmapText.h"

namespace {

const char* const kAcceptedValues = "(accepted values = [\"Parent\", \"Children\", \"RParent\", \"RChildren\"])";

}  // namespace

GreyscaleNode* GreyscaleNode::create() { return engine::createObject<GreyscaleNode>(); }

engine::Ref* GreyscaleNode::createInstance() { return create(); }

bool GreyscaleNode::init() {
    if (!engine::Node::init()) {
        return false;
    }
    m_program = engine::ShaderCache::getInstance()->getProgram(engine::ShaderCache::kGrayScale);
    return true;
}

void GreyscaleNode::onEnter() {
    // The standard step first, so that actions, schedules and touch listeners below this node
    // start as anywhere else in the scene.
    engine::Node::onEnter();
    // The node itself is never coloured, only what lies below or above it.
    switch (m_mode) {
    case Mode::Children: applyToChildrenRecursively(this, false); break;
    case Mode::RChildren: applyToChildrenRecursively(this, true); break;
    case Mode::Parent: applyToParentRecursively(this, false); break;
    case Mode::RParent: applyToParentRecursively(this, true); break;
    }
}

void GreyscaleNode::setUserData(const std::string& text) {
    GAME_ASSERT(!text.empty(), std::string("Missing \"User Data\". \"GreyscaleNode\" needs \"User Data\" set in the "
                                           "scene editor. ") + kAcceptedValues);
    if (text == "Children") {
        m_mode = Mode::Children;
    } else if (text == "RChildren") {
        m_mode = Mode::RChildren;
    } else if (text == "Parent") {
        m_mode = Mode::Parent;
    } else if (text == "RParent") {
        m_mode = Mode::RParent;
    } else if (!text.empty()) {
        // An unknown text leaves the mode as it was, which is Parent on a new node.
        GAME_ASSERT(false, std::string("Wrong \"User Data\". ") + kAcceptedValues);
    }
}

// For a child A that holds B, the recursive form colours A and B, the other only A.
void GreyscaleNode::applyToChildrenRecursively(engine::Node* node, bool recursive) {
    if (node == nullptr) return;
    for (engine::Node* child : node->getChildren()) {
        applyGreyscale(child);
        if (recursive) applyToChildrenRecursively(child, true);
    }
}

// Climbs with a loop. Without `recursive` it stops after the direct parent; with it, it goes up to
// the root.
void GreyscaleNode::applyToParentRecursively(engine::Node* node, bool recursive) {
    for (engine::Node* parent = node != nullptr ? node->getParent() : nullptr; parent != nullptr;
         parent = parent->getParent()) {
        applyGreyscale(parent);
        if (!recursive) return;
    }
}

void GreyscaleNode::applyGreyscale(engine::Node* node) {
    if (node == nullptr || !m_program) return;
    // A bitmap-font widget draws through its label, so that is what turns grey.
    if (auto* text = dynamic_cast<engine::ui::BitmapText*>(node)) {
        if (engine::Node* label = text->getVirtualRenderer()) {
            label->setShaderProgram(m_program.get());
        }
        // The widget's own program stays untouched, even when it has no label.
        return;
    }
    node->setShaderProgram(m_program.get());
}
