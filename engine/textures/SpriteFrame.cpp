#include "engine/textures/SpriteFrame.h"

#include <new>

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rectInPoints, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    return createObject<SpriteFrame>(texture, rectInPoints, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::newFrame(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                   const Size& originalSize) {
    auto* frame = new (std::nothrow) SpriteFrame();
    if (frame != nullptr) frame->init(texture, rect, rotated, offset, originalSize);
    return frame;
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize) {
    m_texture = texture;
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    m_originalSize = (originalSize.width == 0 && originalSize.height == 0) ? rect.size : originalSize;
    return true;
}

SpriteFrame* SpriteFrame::clone() const {
    return create(m_texture.get(), m_rect, m_rotated, m_offset, m_originalSize);
}

}  // namespace engine
