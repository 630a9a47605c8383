#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/textures/Texture.h"

namespace engine {

// A rectangle of a texture, in points, with the trimming information of its sheet.
// The frame keeps its texture alive.
class SpriteFrame : public Ref {
public:
    // `originalSize` zero = the rectangle's size.
    static SpriteFrame* create(Texture* texture, const Rect& rectInPoints, bool rotated = false,
                               const Vec2& offset = Vec2(), const Size& originalSize = Size());

    Texture* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }
    SpriteFrame* clone() const;  // autoreleased; shares the texture

protected:
    SpriteFrame() = default;
    ~SpriteFrame() override = default;
    bool init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
    friend class SpriteFrameCache;

    // Not autoreleased: the caller owns the one reference, so that frames a sheet registers
    // count as unused as soon as only the cache holds them.
    static SpriteFrame* newFrame(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize);

    RefPtr<Texture> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace engine
