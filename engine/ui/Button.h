#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

class NineSliceSprite;

// A touch-enabled picture button with an optional title.
//
// Pictures: normal, pressed and disabled, each a nine-slice renderer sized to the button.
// Highlighted shows the pressed picture and disabled (not bright) the disabled one; a state
// without its own picture shows the normal one. The content size follows the normal picture
// (the title's size when there is none) unless nine-slice is on and a size was given.
// Turning nine-slice on turns content adaptation off; turning it off restores it.
//
// The title is a label centred on the button, created with the button (empty text, system
// font, size 20); a font name ending in ".fnt" makes it a bitmap-font label, at the font's own
// size until setTitleFontSize gives one.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", ResourceType type = ResourceType::File);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      ResourceType type = ResourceType::File);
    void loadTextureNormal(const std::string& image, ResourceType type = ResourceType::File);
    void loadTexturePressed(const std::string& image, ResourceType type = ResourceType::File);
    void loadTextureDisabled(const std::string& image, ResourceType type = ResourceType::File);

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const { return m_titleFontName; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return m_titleFontSize; }
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const;
    Label* getTitleLabel() const { return m_title; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9Enabled; }
    void setCapInsets(const Rect& insets);  // all three pictures
    const Rect& getCapInsets() const { return m_capInsets; }

    NineSliceSprite* getNormalRenderer() const { return m_normal; }
    NineSliceSprite* getPressedRenderer() const { return m_pressed; }
    NineSliceSprite* getDisabledRenderer() const { return m_disabled; }
    // The renderer that shows the current state.
    NineSliceSprite* getShownRenderer() const;

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    Button() = default;
    ~Button() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    template <class U, class... A>
    friend U* ::engine::createObject(A&&...);

    enum class Shown { Normal, Pressed, Disabled };
    void show(Shown state);
    void replaceTitle(bool bitmapFont);

    NineSliceSprite* m_normal = nullptr;  // children
    NineSliceSprite* m_pressed = nullptr;
    NineSliceSprite* m_disabled = nullptr;
    Label* m_title = nullptr;
    Shown m_shown = Shown::Normal;
    std::string m_titleFontName;
    float m_titleFontSize = 20;
    bool m_titleFontSizeSet = false;
    bool m_scale9Enabled = false;
    Rect m_capInsets;
};

}  // namespace engine::ui
