#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// One glyph of a bitmap font, in the font's own pixels.
struct BitmapGlyph {
    int xadvance = 0;
    int xoffset = 0;
    int width = 0;
};

// A font in the BMFont text format (".fnt"). Only what the headless layout needs is kept:
// the nominal size, line height, baseline, page textures, advances and kerning pairs.
class BitmapFont {
public:
    // nullptr (and the reason in *error) when the text has no `common` line or no `char` line.
    static std::shared_ptr<const BitmapFont> parse(std::string_view text, std::string* error = nullptr);

    // The `info size`; a file without a usable size reports its line height instead.
    float getSize() const { return m_size; }
    float getLineHeight() const { return m_lineHeight; }
    float getBase() const { return m_base; }
    // Page texture files in page order ("" for a page id the file skipped).
    const std::vector<std::string>& getPageFiles() const { return m_pages; }

    const BitmapGlyph* findGlyph(char32_t codePoint) const;
    int getKerning(char32_t first, char32_t second) const;
    // Advance of one code point in font pixels; a code point the font lacks advances like '?',
    // or by half the font size when the font has no '?' either.
    float getAdvance(char32_t codePoint) const;
    size_t getGlyphCount() const { return m_glyphs.size(); }

private:
    static unsigned long long pairKey(char32_t first, char32_t second) {
        return (static_cast<unsigned long long>(first) << 32) | second;
    }

    float m_size = 0;
    float m_lineHeight = 0;
    float m_base = 0;
    std::vector<std::string> m_pages;
    std::unordered_map<char32_t, BitmapGlyph> m_glyphs;
    std::unordered_map<unsigned long long, int> m_kernings;
};

}  // namespace engine
