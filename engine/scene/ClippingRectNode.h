/*
 * Holds a rectangle and an on/off switch. The render walk reads the switch through
 * isClippingChildren() to bracket the children with clip events; the rectangle itself is left for
 * the visitor to read.
 */
#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Clips its children to a rectangle in its own space.
class ClippingRectNode : public Node {
public:
    static ClippingRectNode* create(const Rect& regionInNodeSpace);

    void setClippingRegion(const Rect& region) { m_region = region; }
    const Rect& getClippingRegion() const { return m_region; }
    // Switching off keeps the region, so switching on again clips to the same rectangle.
    void setClippingEnabled(bool enabled) { m_enabled = enabled; }
    bool isClippingEnabled() const { return m_enabled; }
    bool isClippingChildren() const override { return m_enabled; }

    bool init(const Rect& regionInNodeSpace);

protected:
    ClippingRectNode() = default;

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
    Rect m_region;
    bool m_enabled = true;
};

}  // namespace engine
