/*
 * Stores one registration's values; the strings and the selector are moved in.
 */
#include "services/bridge/NDKCallbackNode.h"

#include <utility>

NDKCallbackNode::NDKCallbackNode(std::string group, std::string name, NDKSelector selector, engine::Node* target)
    : m_group(std::move(group)), m_name(std::move(name)), m_selector(std::move(selector)), m_target(target) {}
