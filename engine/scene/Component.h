#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Named piece of data or behaviour attached to a node; the node holds a reference to it.
class Component : public Ref {
public:
    const std::string& getName() const { return m_name; }
    Node* getOwner() const { return m_owner; }

protected:
    explicit Component(std::string name);
    ~Component() override;

    // Called when the component is attached to or detached from its owner.
    virtual void onAdd() {}
    virtual void onRemove() {}

private:
    friend class Node;
    std::string m_name;
    Node* m_owner = nullptr;  // not retained: the owner holds the component
};

}  // namespace engine
