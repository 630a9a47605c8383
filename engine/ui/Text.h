#pragma once

#include <string>

#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A TrueType or system-font text (no font file is read: every code point advances half the
// font size, lines are one font size high). While content adaptation is on (the default) the
// content size follows the text; with it off the text is laid out inside the custom size. The
// label covers the content rectangle (anchored at its corner).
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontSize(float size);
    float getFontSize() const;
    // A name ending in ".ttf" or ".otf" is a TrueType file, anything else a system font.
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return m_fontName; }
    // Wrapping area (0 = no limit in that direction); the content size is the area while set.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return m_areaSize; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;

    void ignoreContentAdaptWithSize(bool ignore) override;
    // While adapting, the label's size, also after changes made to the label itself.
    const Size& getContentSize() const override;
    Label* getVirtualRenderer() override { return m_label; }
    Size getVirtualRendererSize() const override;

protected:
    Text() = default;
    ~Text() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    template <class U, class... A>
    friend U* ::engine::createObject(A&&...);

    void replaceLabel();

    Label* m_label = nullptr;  // child
    std::string m_fontName;
    float m_fontSize = 20;
    Size m_areaSize;
};

}  // namespace engine::ui
