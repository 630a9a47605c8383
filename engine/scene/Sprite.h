#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture.h"

namespace engine {

// A textured rectangle. Headless, a sprite keeps its texture, the rectangle of it that it shows
// and its sprite frame; its content size follows the frame's original size (or the texture
// rectangle) until setContentSize overrides it, and again whenever the frame or texture changes.
class Sprite : public Node {
public:
    static Sprite* create();                                  // no texture, size (0, 0)
    static Sprite* createFromFile(const std::string& image);  // nullptr when the image cannot be loaded
    static Sprite* createFromFrameName(const std::string& frameName);  // nullptr when the frame is not cached
    static Sprite* createFromFrame(SpriteFrame* frame);                // nullptr for null
    // `rectInPoints` ZERO = the whole texture; nullptr for a null texture.
    static Sprite* createFromTexture(Texture* texture, const Rect& rectInPoints = Rect::ZERO);

    bool initWithFile(const std::string& image);
    bool initWithFrameName(const std::string& frameName);
    bool initWithFrame(SpriteFrame* frame);
    bool initWithTexture(Texture* texture, const Rect& rectInPoints = Rect::ZERO);

    // A missing image leaves the texture as it was (soft assertion).
    void setTexture(const std::string& image);
    // The whole texture is shown; null leaves the sprite without texture, size (0, 0).
    void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture.get(); }
    // Shows that part of the current texture; sets the content size too.
    void setTextureRect(const Rect& rectInPoints);
    const Rect& getTextureRect() const { return m_textureRect; }

    void setSpriteFrame(SpriteFrame* frame);  // null is ignored
    // A name the sprite frame cache lacks leaves the frame as it was (soft assertion).
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return m_spriteFrame.get(); }
    bool isTextureRectRotated() const { return m_rectRotated; }

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

protected:
    Sprite() = default;
    ~Sprite() override = default;
    bool init() override;

private:
    template <class U, class... A>
    friend U* createObject(A&&...);

    RefPtr<Texture> m_texture;
    RefPtr<SpriteFrame> m_spriteFrame;
    Rect m_textureRect;
    bool m_rectRotated = false;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

}  // namespace engine
