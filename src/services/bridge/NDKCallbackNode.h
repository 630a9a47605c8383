#pragma once

#include <functional>
#include <string>

#include "engine/services/Value.h"

namespace engine {
class Node;
}

// A callback that the Java part reaches by method name: called with its target node (or null)
// and the message's parameters.
using NDKSelector = std::function<void(engine::Node*, engine::Value)>;

// One registered callback selector of the Java message bridge.
class NDKCallbackNode {
public:
    NDKCallbackNode(std::string group, std::string name, NDKSelector selector, engine::Node* target);

    std::string getGroup() const { return m_group; }  // the owner's group, used only for removal
    std::string getName() const { return m_name; }    // the method name the Java part calls
    NDKSelector getSelector() const { return m_selector; }
    engine::Node* getTarget() const { return m_target; }  // not retained; may be null

private:
    std::string m_group;
    std::string m_name;
    NDKSelector m_selector;
    engine::Node* m_target = nullptr;
};
