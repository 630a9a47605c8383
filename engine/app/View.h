#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/events/KeyCode.h"

namespace engine {

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// The headless view: frame size in pixels, design resolution in points, and the mapping
// between them. Input in frame pixels (y down) is converted and handed to the dispatcher.
class View : public Ref {
public:
    static View* create(const std::string& name);  // frame size defaults to 2048 × 1152
    static void setContextAttributes(const ContextAttributes& attributes);
    static ContextAttributes getContextAttributes();

    const std::string& getName() const { return m_name; }

    void setFrameSize(float widthPixels, float heightPixels);
    Size getFrameSize() const { return m_frameSize; }

    // Until this is called the design resolution follows the frame size.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }

    Size getVisibleSize() const { return m_visibleSize; }
    Vec2 getVisibleOrigin() const { return m_visibleOrigin; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Where the design area lands in the frame, in pixels from the bottom-left.
    Rect getViewportRect() const { return m_viewport; }

    Vec2 frameToWorld(const Vec2& pixelTopLeft) const;

    void touchBegan(int id, const Vec2& pixel);
    void touchMoved(int id, const Vec2& pixel);
    void touchEnded(int id, const Vec2& pixel);
    void touchCancelled(int id, const Vec2& pixel);
    void keyPressed(KeyCode code);
    void keyReleased(KeyCode code);

protected:
    View() = default;
    bool init(const std::string& name);

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
    void recompute();

    std::string m_name;
    Size m_frameSize{2048, 1152};
    Size m_requestedDesign;  // zero: follow the frame
    Size m_designSize{2048, 1152};
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
    Size m_visibleSize{2048, 1152};
    Vec2 m_visibleOrigin;
    Rect m_viewport{0, 0, 2048, 1152};
    float m_scaleX = 1;
    float m_scaleY = 1;
};

}  // namespace engine
