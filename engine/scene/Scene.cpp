#include "engine/scene/Scene.h"

#if __has_include("engine/app/Director.h")
#include "engine/app/Director.h"
#endif

namespace engine {

Size currentWinSize() {
#if __has_include("engine/app/Director.h")
    return Director::getInstance()->getWinSize();
#else
    return Size();
#endif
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
