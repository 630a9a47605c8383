/*
 * Computes scaled line heights and advances, either from a parsed bitmap font or from a uniform
 * estimate; m_font being null is what selects the estimate.
 */
#include "engine/text/FontMetrics.h"

#include "engine/text/BitmapFont.h"

namespace engine {

FontMetrics FontMetrics::bitmap(std::shared_ptr<const BitmapFont> font, float fontSize) {
    if (!font) return fallback();
    FontMetrics m;
    float ownSize = font->getSize();
    m.m_fontSize = fontSize > 0 ? fontSize : ownSize;
    // Drawing a size 32 font at 16 gives scale 0.5, so a line height of 40 becomes 20.
    m.m_fontScale = ownSize > 0 ? m.m_fontSize / ownSize : 1.0f;
    m.m_lineHeight = font->getLineHeight() * m.m_fontScale;
    m.m_font = std::move(font);
    return m;
}

FontMetrics FontMetrics::trueType(float fontSize) {
    FontMetrics m;
    m.m_fontSize = fontSize;
    m.m_lineHeight = fontSize;
    m.m_uniformAdvance = 0.5f * fontSize;
    return m;
}

FontMetrics FontMetrics::fallback() {
    FontMetrics m;
    m.m_fontSize = 32;
    m.m_lineHeight = 32;
    m.m_uniformAdvance = 16;
    return m;
}

float FontMetrics::getAdvance(char32_t previous, char32_t codePoint) const {
    if (!m_font) return m_uniformAdvance;
    float units = m_font->getAdvance(codePoint);
    // Kerning is in font pixels, so it is added before scaling.
    if (previous != kNoPrevious) units += static_cast<float>(m_font->getKerning(previous, codePoint));
    return units * m_fontScale;
}

}  // namespace engine
