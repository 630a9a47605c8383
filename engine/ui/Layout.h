#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class LayerColor;
}

namespace engine::ui {

class NineSliceSprite;

// A panel: absolute layout (children keep their positions), an optional background colour
// and image, optional clipping of its children to its content rectangle. Anchor (0, 0), not
// touch-enabled by default; giving it a touch or click callback makes it a tap area (touch
// is turned on).
class Layout : public Widget {
public:
    ENGINE_CREATE_FUNC(Layout);
    bool init() override;

    void setClippingEnabled(bool enabled) { m_clippingEnabled = enabled; }
    bool isClippingEnabled() const { return m_clippingEnabled; }
    bool isClippingChildren() const override { return m_clippingEnabled; }

    // A solid background (drawn below everything else) once a colour is set.
    void setBackgroundColor(const Color3B& color);
    const Color3B& getBackgroundColor() const { return m_backgroundColor; }
    void setBackgroundOpacity(uint8_t opacity);
    uint8_t getBackgroundOpacity() const { return m_backgroundOpacity; }
    LayerColor* getBackgroundColorRenderer() const { return m_backgroundColorNode; }

    // A picture stretched over the panel; "" removes it.
    void setBackgroundImage(const std::string& image, ResourceType type = ResourceType::File);
    void setBackgroundImageScale9Enabled(bool enabled);
    void setBackgroundImageCapInsets(const Rect& insets);
    NineSliceSprite* getBackgroundImageRenderer() const { return m_backgroundImage; }

    void addTouchEventListener(TouchCallback callback) override;
    void addClickEventListener(ClickCallback callback) override;

protected:
    Layout() = default;
    ~Layout() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    bool m_clippingEnabled = false;
    Color3B m_backgroundColor = Color3B::WHITE;
    uint8_t m_backgroundOpacity = 255;
    LayerColor* m_backgroundColorNode = nullptr;  // child, created when a colour is set
    NineSliceSprite* m_backgroundImage = nullptr;  // child, created when an image is set
    bool m_backgroundImageScale9 = false;
    Rect m_backgroundImageCapInsets;
};

}  // namespace engine::ui
