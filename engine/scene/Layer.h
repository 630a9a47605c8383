#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A win-sized grouping node; it takes no input of its own.
class Layer : public Node {
public:
    ENGINE_CREATE_FUNC(Layer);
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace engine
