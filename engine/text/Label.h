#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class BitmapFont;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// Text laid out headlessly from font metrics, so that its size is the size the text takes.
// The content size follows the text after every setter: (widest line, lines × line height),
// or the dimensions when they are set (a zero dimension takes the text's measure).
class Label : public Node {
public:
    enum class Overflow { None, Clamp, Shrink, ResizeHeight };

    struct Line {
        std::string text;
        float width = 0;
        float x = 0;  // offset inside the content width from the horizontal alignment
    };

    // nullptr when the ".fnt" is missing or unusable.
    static Label* createWithBitmapFont(const std::string& fntFile, const std::string& text,
                                       TextHAlignment h = TextHAlignment::Left, float maxLineWidth = 0);
    // No font file is read: every code point advances half the font size; line height = font size.
    static Label* createWithTrueType(const std::string& text, const std::string& fontFile, float fontSize,
                                     const Size& dimensions = Size(), TextHAlignment h = TextHAlignment::Left,
                                     TextVAlignment v = TextVAlignment::Top);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }

    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return m_maxLineWidth; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return m_dimensions; }
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    bool isLineBreakWithoutSpace() const { return m_lineBreakWithoutSpace; }
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return m_overflow; }

    // Switches the label to this bitmap font. An unusable file gives false and leaves the label
    // on the fallback metrics (size 32, advance 16, line height 32), as bitmap text with a
    // missing font is shown.
    bool setBitmapFontFile(const std::string& fntFile);
    void setBitmapFontSize(float size);  // <= 0 restores the font's own size
    float getBitmapFontSize() const;
    const std::string& getBitmapFontFile() const { return m_fntFile; }
    void setTrueTypeFontSize(float size);
    float getTrueTypeFontSize() const { return m_trueTypeFontSize; }
    const std::string& getFontName() const { return m_fontName; }  // TrueType file or system font name

    int getStringNumLines() const { return static_cast<int>(m_lines.size()); }
    // Height of one laid-out line in points, every scale applied: content height = lines × this.
    float getLineHeight() const { return m_lineHeight; }
    float getRenderingFontScale() const { return m_renderingScale; }
    const std::vector<Line>& getLines() const { return m_lines; }

protected:
    ENGINE_CREATE_FUNC(Label);
    Label();
    ~Label() override;
    bool init() override;

    // Lays the text out again and sets the content size; every setter ends here.
    void relayout();

private:
    enum class FontKind { Bitmap, TrueType, System };

    std::string m_text;
    FontKind m_fontKind = FontKind::System;
    std::shared_ptr<const BitmapFont> m_bitmapFont;  // null for bitmap text on the fallback metrics
    std::string m_fntFile;
    std::string m_fontName;
    float m_bitmapFontSize = 0;  // 0 = the font's own size
    float m_trueTypeFontSize = 12;
    TextHAlignment m_hAlignment = TextHAlignment::Left;
    TextVAlignment m_vAlignment = TextVAlignment::Top;
    float m_maxLineWidth = 0;
    Size m_dimensions;
    bool m_lineBreakWithoutSpace = false;
    Overflow m_overflow = Overflow::None;

    std::vector<Line> m_lines;
    float m_lineHeight = 0;
    float m_renderingScale = 1;
};

}  // namespace engine
