#pragma once

#include <string>

#include "engine/base/Assert.h"
#include "commonui/UIChildCaster.h"

// Lookups of the nodes that a screen's editor scene must provide. A missing node (or one of
// another kind) is reported twice: by the typed lookup's crash-report line, then by a contract
// check whose message names the node, so a broken scene stops at the node it lacks instead of
// failing later on a null pointer.
class RequiredNode {
public:
    // The direct child `name` of `parent`.
    template <class T>
    static T* child(const engine::Node* parent, const std::string& name) {
        T* node = UIChildCaster::getChildByName<T>(parent, name);
        GAME_ASSERT(node != nullptr, missingMessage(parent, name));
        return node;
    }

    // The first node named `name` in the subtree below `parent` (direct children first).
    template <class T>
    static T* descendant(const engine::Node* parent, const std::string& name) {
        T* node = UIChildCaster::findChildByNameRecursively<T>(parent, name);
        GAME_ASSERT(node != nullptr, missingMessage(parent, name));
        return node;
    }

    // "Node '<name>' is not found in '<parent name>'."
    static std::string missingMessage(const engine::Node* parent, const std::string& name);
};
