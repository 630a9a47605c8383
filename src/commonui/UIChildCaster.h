#pragma once

#include <string>
#include <type_traits>

#include "engine/scene/Node.h"

// Typed lookup of the named nodes of an editor scene. A missing child, or one of another kind
// than asked for, is never fatal: the caller gets null and one line goes to the crash-report log.
class UIChildCaster {
public:
    // The first direct child named `name`, as a T; null when there is none or it is another kind.
    template <class T>
    static T* getChildByName(const engine::Node* parent, const std::string& name) {
        engine::Node* candidate = parent != nullptr ? parent->getChildByName(name) : nullptr;
        return cast<T>(candidate, "UIChildCaster::getChildByName", parent, name);
    }

    // The same over the whole subtree below `parent` (see _findChildByNameRecursively).
    template <class T>
    static T* findChildByNameRecursively(const engine::Node* parent, const std::string& name) {
        engine::Node* candidate = _findChildByNameRecursively(parent, name);
        return cast<T>(candidate, "UIChildCaster::findChildByNameRecursively", parent, name);
    }

    // Untyped search that never logs: at every level the direct children first, then each
    // child's subtree depth-first in child order. The parent itself is never a candidate.
    static engine::Node* _findChildByNameRecursively(const engine::Node* parent, const std::string& name);

    // One crash-report line for a failed lookup.
    static void addLog(const std::string& method, const std::string& parentName, const std::string& childName);

private:
    template <class T>
    static T* cast(engine::Node* candidate, const char* method, const engine::Node* parent, const std::string& name) {
        T* typed = nullptr;
        if constexpr (std::is_same_v<T, engine::Node>) {
            typed = candidate;
        } else {
            typed = dynamic_cast<T*>(candidate);
        }
        if (typed == nullptr) {
            addLog(method, parent != nullptr ? parent->getName() : std::string(), name);
        }
        return typed;
    }
};
