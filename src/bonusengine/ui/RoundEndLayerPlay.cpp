/*
 * Adds a layer to a parent, plays its opening animation once, then reports the end and removes the
 * layer.
 */
#include "bonusengine/ui/RoundEndLayerPlay.h"

#include "bonusengine/ui/BasicCSBElement.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"

namespace round_end_layer {

void playOnceAndLeave(BasicCSBElement* layer, engine::Node* parent, std::function<void()> onClosed) {
    parent->addChild(layer);
    engine::WeakRef<BasicCSBElement> weak(layer);
    // Shared by all copies of the callback, so the closing runs only once.
    auto closed = std::make_shared<bool>(false);
    layer->playAnimationSafe(
        kOpenAnimation,
        [weak, closed, onClosed = std::move(onClosed)] {
            BasicCSBElement* self = weak.get();
            if (self == nullptr || *closed) return;
            *closed = true;
            // Keeps the layer alive should onClosed() drop the last other reference to it.
            const engine::RefPtr<BasicCSBElement> keep(self);
            self->setVisible(false);
            if (onClosed) onClosed();
            self->removeFromParent(true);
        },
        false);
}

}  // namespace round_end_layer
