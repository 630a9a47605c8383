/*
 * Sizes a new layer to the window and sets its position to ignore the anchor point.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Scene.h"

namespace engine {

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(true);
    setContentSize(currentWinSize());
    return true;
}

}  // namespace engine
