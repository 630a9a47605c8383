#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "commonui/ListenerHelpers.h"
#include "commonui/SoundsHandler.h"
#include "engine/scene/Layer.h"

namespace engine {
class TouchListener;
}

// The steps the full-screen mini-game layers share: their editor scene at the screen's size, the
// looping music and the touch guard while they are shown, and the one payment before they go.
struct MiniGameScreen {
    // The scene's root, laid out at the visible size and added to `layer`, its "background"
    // widened to a wider screen; null when the scene cannot be loaded (the loader names it).
    static engine::Node* loadScene(engine::Layer& layer, const std::string& sceneFile);

    // On entering: `music` looping, and a listener that hands every touch to
    // `layer->onTouchBegan` and swallows what it accepts, so nothing beneath receives it.
    template <class GameLayer>
    static void enter(GameLayer* layer, const std::string& music, int& musicId, engine::TouchListener*& listener) {
        musicId = SoundsHandler::playMusic(music, true);
        listener = ListenerHelpers::registerSwallowingTouchListener(*layer->getEventDispatcher(), layer);
    }
    // On leaving: the music stopped and released, the listener gone, the children cleaned up.
    static void leave(engine::Layer& layer, int& musicId, engine::TouchListener*& listener);

    // Reports (coins, 0) and removes the layer from its parent with cleanup.
    static void payAndClose(engine::Layer& layer, const std::function<void(int64_t, int64_t)>& callback,
                            int64_t coins);
};
