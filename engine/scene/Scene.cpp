#include "engine/scene/Scene.h"

#include "engine/app/Director.h"

namespace engine {

Size currentWinSize() {
    return Director::getInstance()->getWinSize();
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
