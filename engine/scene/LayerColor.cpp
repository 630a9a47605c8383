/*
 * The init overloads feed one another: the first supplies transparent black, the second the window
 * size, and the last does the work.
 */
#include "engine/scene/LayerColor.h"

#include "engine/scene/Scene.h"

namespace engine {

LayerColor* LayerColor::create() { return createObject<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) { return createObject<LayerColor>(color); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createObject<LayerColor>(color, width, height);
}

bool LayerColor::init() { return init(Color4B(0, 0, 0, 0)); }

bool LayerColor::init(const Color4B& color) {
    Size win = currentWinSize();
    return init(color, win.width, win.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    // Must follow Layer::init(), which sets the window size and would overwrite this one.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    // Colour and alpha are kept apart: (255, 0, 0, 128) becomes pure red at opacity 128.
    setOpacity(color.a);
    return true;
}

}  // namespace engine
