#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class Texture;

// An off-screen target. Headless, draw() hands the node to the render visitor's renderToTexture
// (a no-op by default); the sprite shows the whole target, flipped vertically as render targets
// are, and is usable at once.
class RenderTexture : public Node {
public:
    static RenderTexture* create(int widthPoints, int heightPoints);

    void begin();
    void beginWithClear(const Color4F& color);
    void draw(Node* node);
    void end();
    bool isDrawing() const { return m_drawing; }
    const Color4F& getClearColor() const { return m_clearColor; }

    Sprite* getSprite() const { return m_sprite.get(); }
    Texture* getTexture() const { return m_texture.get(); }

    bool init(int widthPoints, int heightPoints);

protected:
    RenderTexture();
    ~RenderTexture() override;

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
    RefPtr<Texture> m_texture;
    RefPtr<Sprite> m_sprite;
    Color4F m_clearColor{0, 0, 0, 0};
    bool m_drawing = false;
};

}  // namespace engine
