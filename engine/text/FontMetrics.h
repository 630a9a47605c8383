#pragma once

#include <memory>

namespace engine {

class BitmapFont;

// How far each code point advances and how tall a line is, in points at a given font size.
// Bitmap fonts measure from their ".fnt" data; TrueType and system fonts are not read headless
// and use a uniform advance of half the font size.
class FontMetrics {
public:
    static constexpr char32_t kNoPrevious = 0xFFFFFFFF;

    // `fontSize` <= 0 draws at the font's own size. A null font gives the fallback metrics.
    static FontMetrics bitmap(std::shared_ptr<const BitmapFont> font, float fontSize = 0);
    static FontMetrics trueType(float fontSize);
    // Bitmap text whose font is missing: size 32, advance 16 per code point, line height 32.
    static FontMetrics fallback();

    float getFontSize() const { return m_fontSize; }
    // Drawn size over the font's own size (1 for fonts without a file).
    float getFontScale() const { return m_fontScale; }
    float getLineHeight() const { return m_lineHeight; }
    // Advance of `codePoint` including the kerning against `previous` (kNoPrevious at a line start).
    float getAdvance(char32_t previous, char32_t codePoint) const;
    const BitmapFont* getBitmapFont() const { return m_font.get(); }

private:
    FontMetrics() = default;

    std::shared_ptr<const BitmapFont> m_font;
    float m_fontSize = 0;
    float m_fontScale = 1;
    float m_lineHeight = 0;
    float m_uniformAdvance = 0;
};

}  // namespace engine
