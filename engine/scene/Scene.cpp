#include "engine/scene/Scene.h"

#include "engine/app/Director.h"

namespace engine {

Size currentWinSize() {
    // Without a Director there is no view: zero, and no Director is created just to ask.
    return Director::hasInstance() ? Director::getInstance()->getWinSize() : Size();
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(true);
    setContentSize(currentWinSize());
    return true;
}

}  // namespace engine
