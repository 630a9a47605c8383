#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour; the colour's alpha becomes its opacity.
class LayerColor : public Layer {
public:
    static LayerColor* create();                                           // transparent black, win size
    static LayerColor* create(const Color4B& color);                       // win size
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

protected:
    LayerColor() = default;

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
};

}  // namespace engine
