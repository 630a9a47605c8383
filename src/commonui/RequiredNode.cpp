/*
 * Builds the message for a failed lookup; a null parent gives an empty parent name.
 */
#include "commonui/RequiredNode.h"

#include "engine/scene/Node.h"

std::string RequiredNode::missingMessage(const engine::Node* parent, const std::string& name) {
    return "Node '" + name + "' is not found in '" + (parent != nullptr ? parent->getName() : std::string()) + "'.";
}
