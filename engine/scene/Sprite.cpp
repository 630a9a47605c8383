/*
 * Builds sprites from an image file, a cached frame, a frame object or a texture, and keeps
 * texture, rectangle, rotation, frame and content size in step. File and texture sources end in
 * setTextureRect, which makes a frame for the rectangle; frame sources end in setSpriteFrame,
 * which copies the frame's data into the sprite. Both overwrite the content size, so a custom size
 * has to be set after them.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

Rect wholeTexture(const Texture* texture) { return Rect(Vec2(), texture->getContentSize()); }

}  // namespace

Sprite* Sprite::create() { return createObject<Sprite>(); }

Sprite* Sprite::createFromFile(const std::string& image) {
    Sprite* sprite = create();
    return sprite != nullptr && sprite->initWithFile(image) ? sprite : nullptr;
}

Sprite* Sprite::createFromFrameName(const std::string& frameName) {
    Sprite* sprite = create();
    return sprite != nullptr && sprite->initWithFrameName(frameName) ? sprite : nullptr;
}

Sprite* Sprite::createFromFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    return sprite != nullptr && sprite->initWithFrame(frame) ? sprite : nullptr;
}

Sprite* Sprite::createFromTexture(Texture* texture, const Rect& rectInPoints) {
    Sprite* sprite = create();
    return sprite != nullptr && sprite->initWithTexture(texture, rectInPoints) ? sprite : nullptr;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& image) {
    Texture* texture = TextureCache::getInstance()->addImage(image);
    if (texture == nullptr) {
        log(LogLevel::Error, "engine", "Sprite: image '%s' cannot be loaded", image.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrame(frameName);
    if (frame == nullptr) {
        log(LogLevel::Error, "engine", "Sprite: sprite frame '%s' is not cached", frameName.c_str());
        return false;
    }
    return initWithFrame(frame);
}

bool Sprite::initWithFrame(SpriteFrame* frame) {
    // Checked here because setSpriteFrame ignores null silently, which would let this report
    // success for a sprite with nothing to show.
    if (frame == nullptr) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rectInPoints) {
    if (texture == nullptr) return false;
    // An all-zero rectangle selects the whole texture: with a content size of 64 x 32 it becomes
    // origin (0, 0), size 64 x 32.
    Rect rect = rectInPoints == Rect::ZERO ? wholeTexture(texture) : rectInPoints;
    // Must precede setTextureRect, which builds the frame from m_texture.
    m_texture = texture;
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(const std::string& image) {
    Texture* texture = TextureCache::getInstance()->addImage(image);
    ENGINE_SOFT_ASSERT(texture != nullptr, "Sprite: image '" + image + "' cannot be loaded");
    // Null must not reach the pointer overload, which would clear the sprite instead of leaving it
    // as it was.
    if (texture != nullptr) setTexture(texture);
}

void Sprite::setTexture(Texture* texture) {
    if (texture == nullptr) {
        // Texture, frame, rectangle and rotation are cleared together so that no getter reports
        // leftovers; the flip flags stay.
        m_texture.reset();
        m_spriteFrame.reset();
        m_textureRect = Rect::ZERO;
        m_rectRotated = false;
        setContentSize(Size::ZERO);
        return;
    }
    m_texture = texture;
    setTextureRect(wholeTexture(texture));
}

void Sprite::setTextureRect(const Rect& rectInPoints) {
    m_textureRect = rectInPoints;
    // The frame shown before may have been rotated; a plain rectangle is not.
    m_rectRotated = false;
    // The frame follows what the sprite shows, so that saving and restoring the frame
    // (frame animations) gives back this rectangle.
    m_spriteFrame = m_texture ? SpriteFrame::create(m_texture.get(), rectInPoints) : nullptr;
    setContentSize(rectInPoints.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return;
    RefPtr<SpriteFrame> keep = frame;  // may be the frame the sprite already holds
    m_spriteFrame = keep;
    m_texture = frame->getTexture();
    m_textureRect = frame->getRect();
    m_rectRotated = frame->isRotated();
    // The original size can differ from the rectangle: a frame with original size 100 x 80 and a
    // 60 x 50 rectangle gives a 100 x 80 sprite.
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrame(frameName);
    ENGINE_SOFT_ASSERT(frame != nullptr, "Sprite: sprite frame '" + frameName + "' is not cached");
    if (frame != nullptr) setSpriteFrame(frame);
}

}  // namespace engine
