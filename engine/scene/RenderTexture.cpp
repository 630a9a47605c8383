/*
 * Lets nodes be drawn into a texture that a vertically flipped sprite wraps for display. Setup
 * takes a size in points and makes the texture in pixels. Each draw call then passes one node and
 * that texture to the director's render visitor.
 */
#include "engine/scene/RenderTexture.h"

#include <cmath>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/render/RenderVisitor.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/Texture.h"

namespace engine {

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::create(int widthPoints, int heightPoints) {
    return createObject<RenderTexture>(widthPoints, heightPoints);
}

bool RenderTexture::init(int widthPoints, int heightPoints) {
    if (!Node::init()) {
        return false;
    }
    // Checked before scaling, so a zero or negative size is logged and fails before a texture is
    // requested.
    if (widthPoints <= 0 || heightPoints <= 0) {
        log(LogLevel::Error, "engine", "RenderTexture: size %d x %d is not positive", widthPoints, heightPoints);
        return false;
    }
    // Only the texture is scaled: 33 points at scale 1.5 give 49.5, rounded to 50 pixels, while
    // the sprite's rectangle and the content size stay 33.
    const float scale = Director::getInstance()->getContentScaleFactor();
    m_texture = Texture::createWithSize(static_cast<int>(std::lround(widthPoints * scale)),
                                        static_cast<int>(std::lround(heightPoints * scale)));
    if (!m_texture) {
        return false;
    }
    m_sprite = Sprite::createFromTexture(m_texture.get(), Rect(0, 0, static_cast<float>(widthPoints),
                                                               static_cast<float>(heightPoints)));
    if (!m_sprite) {
        return false;
    }
    m_sprite->setFlippedY(true);
    setContentSize(Size(static_cast<float>(widthPoints), static_cast<float>(heightPoints)));
    return true;
}

void RenderTexture::begin() { m_drawing = true; }

void RenderTexture::beginWithClear(const Color4F& color) {
    m_clearColor = color;
    begin();
}

// Needs a successful init, since the texture is dereferenced unchecked; a null node is ignored.
void RenderTexture::draw(Node* node) {
    if (node == nullptr) {
        return;
    }
    Director::getInstance()->getRenderVisitor().renderToTexture(*node, *m_texture);
}

void RenderTexture::end() { m_drawing = false; }

}  // namespace engine
