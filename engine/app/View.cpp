/*
 * Maps a window measured in pixels onto the game's design coordinates and passes input on in those
 * coordinates. Each change of frame size, design size or policy recomputes scale, viewport and
 * visible area together, so they always agree. Touches arrive with a top-left origin, are
 * converted by frameToWorld and go to the current director's event dispatcher; keys go there
 * unconverted.
 */
#include "engine/app/View.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

namespace {
ContextAttributes g_contextAttributes;

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
}  // namespace

View* View::create(const std::string& name) { return createObject<View>(name); }

bool View::init(const std::string& name) {
    m_name = name;
    recompute();
    return true;
}

void View::setContextAttributes(const ContextAttributes& attributes) { g_contextAttributes = attributes; }

ContextAttributes View::getContextAttributes() { return g_contextAttributes; }

void View::setFrameSize(float widthPixels, float heightPixels) {
    m_frameSize = Size(widthPixels, heightPixels);
    recompute();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    m_requestedDesign = Size(width, height);
    m_policy = policy;
    recompute();
}

void View::recompute() {
    // Starts from the requested size, not from m_designSize, because the fixed policies alter the
    // result; reusing it would carry one window size's adjustment into the next.
    Size design = m_requestedDesign;
    if (design.width <= 0 || design.height <= 0) {
        design = m_frameSize;
    }
    // Also keeps the divisions below, and those by the scale in frameToWorld, away from zero.
    if (design.width <= 0 || design.height <= 0 || m_frameSize.width <= 0 || m_frameSize.height <= 0) {
        // Nothing sensible to map; keep an identity mapping.
        m_designSize = design;
        m_visibleSize = design;
        m_visibleOrigin = Vec2();
        m_scaleX = m_scaleY = 1;
        m_viewport = Rect(Vec2(), design);
        return;
    }
    float sx = m_frameSize.width / design.width;
    float sy = m_frameSize.height / design.height;
    m_visibleOrigin = Vec2();
    switch (m_policy) {
        case ResolutionPolicy::ExactFit:
            m_scaleX = sx;
            m_scaleY = sy;
            break;
        case ResolutionPolicy::ShowAll:
            m_scaleX = m_scaleY = std::min(sx, sy);
            break;
        case ResolutionPolicy::NoBorder:
            m_scaleX = m_scaleY = std::max(sx, sy);
            break;
        case ResolutionPolicy::FixedHeight:
            // The height is kept and the width follows the window. A 1000x500 frame with a 400x400
            // request gives scale 1.25 and a design of 800x400, which fills the frame. FixedWidth
            // mirrors this.
            m_scaleX = m_scaleY = sy;
            design.width = m_frameSize.width / sy;
            break;
        case ResolutionPolicy::FixedWidth:
            m_scaleX = m_scaleY = sx;
            design.height = m_frameSize.height / sx;
            break;
    }
    m_designSize = design;
    // Here the design overflows the frame, so only its centre shows. With the same 1000x500 and
    // 400x400 the scale is 2.5, the visible size 400x200 and its origin (0, 100).
    if (m_policy == ResolutionPolicy::NoBorder) {
        m_visibleSize = Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
        m_visibleOrigin = Vec2((design.width - m_visibleSize.width) / 2, (design.height - m_visibleSize.height) / 2);
    } else {
        m_visibleSize = design;
    }
    // Centred in the frame. ShowAll leaves bars (500x500 at x = 250 in that example), while
    // NoBorder gives a negative origin (1000x1000 at y = -250).
    Size viewportSize(design.width * m_scaleX, design.height * m_scaleY);
    m_viewport = Rect((m_frameSize.width - viewportSize.width) / 2, (m_frameSize.height - viewportSize.height) / 2,
                      viewportSize.width, viewportSize.height);
}

Vec2 View::frameToWorld(const Vec2& pixelTopLeft) const {
    // Flips y, since world coordinates grow upwards. In the NoBorder example the bottom-left pixel
    // (0, 500) gives (0 + 250) / 2.5 = 100, exactly the visible origin. Touches on the bars map
    // outside the design area and are not clamped.
    float fromBottom = m_frameSize.height - pixelTopLeft.y;
    return Vec2((pixelTopLeft.x - m_viewport.origin.x) / m_scaleX, (fromBottom - m_viewport.origin.y) / m_scaleY);
}

void View::touchBegan(int id, const Vec2& pixel) { dispatcher()->handleTouchBegan(id, frameToWorld(pixel)); }

void View::touchMoved(int id, const Vec2& pixel) { dispatcher()->handleTouchMoved(id, frameToWorld(pixel)); }

void View::touchEnded(int id, const Vec2& pixel) { dispatcher()->handleTouchEnded(id, frameToWorld(pixel)); }

void View::touchCancelled(int id, const Vec2& pixel) {
    dispatcher()->handleTouchCancelled(id, frameToWorld(pixel));
}

void View::keyPressed(KeyCode code) { dispatcher()->handleKey(code, true); }

void View::keyReleased(KeyCode code) { dispatcher()->handleKey(code, false); }

}  // namespace engine
