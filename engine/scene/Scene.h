#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Root of a running tree. Sized to the win size and positioned by its corner whatever its anchor.
class Scene : public Node {
public:
    ENGINE_CREATE_FUNC(Scene);
    bool init() override;

protected:
    Scene() = default;
};

// The win size from the Director (zero without a view).
Size currentWinSize();

}  // namespace engine
