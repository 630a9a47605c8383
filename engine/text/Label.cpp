/*
 * Holds a text with its font and box settings and turns them into positioned lines and a content
 * size. The factories fill the fields directly and lay out once at the end, while setters that
 * affect the measurements store their value and call relayout() at once. That method picks
 * metrics, breaks the text, applies the overflow mode, aligns the lines and sets the node's size,
 * in that order, because each step uses the result of the one before. Lines, line height and
 * rendering scale are therefore derived state and should be changed only there.
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/text/BitmapFont.h"
#include "engine/text/FontCache.h"
#include "engine/text/FontMetrics.h"
#include "engine/text/TextLayout.h"

namespace engine {

namespace {

// Measures that equal a limit up to float rounding count as fitting it.
constexpr float kFitSlack = 1e-3f;

// A limit of 0 or less leaves that axis unrestricted.
bool fitsWithin(const Size& size, const Size& limit) {
    return (limit.width <= 0 || size.width <= limit.width + kFitSlack) &&
           (limit.height <= 0 || size.height <= limit.height + kFitSlack);
}

}  // namespace

Label::Label() = default;
Label::~Label() = default;

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

Label* Label::createWithBitmapFont(const std::string& fntFile, const std::string& text, TextHAlignment h,
                                   float maxLineWidth) {
    // The font is fetched before the label is created, so a failure leaves no half-built label
    // behind.
    auto font = FontCache::getInstance()->getBitmapFont(fntFile);
    if (!font) return nullptr;  // the cache logged the file and the reason
    Label* label = create();
    if (label == nullptr) return nullptr;
    label->m_fontKind = FontKind::Bitmap;
    label->m_bitmapFont = std::move(font);
    label->m_fntFile = fntFile;
    label->m_text = text;
    label->m_hAlignment = h;
    label->m_maxLineWidth = maxLineWidth;
    label->relayout();
    return label;
}

Label* Label::createWithTrueType(const std::string& text, const std::string& fontFile, float fontSize,
                                 const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    Label* label = create();
    if (label == nullptr) return nullptr;
    label->m_fontKind = FontKind::TrueType;
    label->m_fontName = fontFile;
    label->m_trueTypeFontSize = fontSize;
    label->m_text = text;
    label->m_dimensions = dimensions;
    label->m_hAlignment = h;
    label->m_vAlignment = v;
    label->relayout();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize) {
    Label* label = create();
    if (label == nullptr) return nullptr;
    label->m_fontKind = FontKind::System;
    label->m_fontName = fontName;
    label->m_trueTypeFontSize = fontSize;
    label->m_text = text;
    label->relayout();
    return label;
}

void Label::setString(const std::string& text) {
    // Skips a full layout when the text is unchanged.
    if (text == m_text) return;
    m_text = text;
    relayout();
}

void Label::setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    m_vAlignment = v;
    // Runs the layout, so the vertical alignment needs no call of its own.
    setHorizontalAlignment(h);
}

void Label::setHorizontalAlignment(TextHAlignment h) {
    m_hAlignment = h;
    relayout();
}

// No relayout here: the layout does not read the vertical alignment, and neither the lines nor the
// content size depend on it.
void Label::setVerticalAlignment(TextVAlignment v) { m_vAlignment = v; }

void Label::setMaxLineWidth(float width) {
    m_maxLineWidth = std::max(0.0f, width);
    relayout();
}

void Label::setDimensions(float width, float height) {
    // Negative sides become 0, which relayout() treats as not set.
    m_dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
    relayout();
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    m_lineBreakWithoutSpace = breakWithoutSpace;
    relayout();
}

void Label::setOverflow(Overflow overflow) {
    m_overflow = overflow;
    relayout();
}

bool Label::setBitmapFontFile(const std::string& fntFile) {
    auto font = FontCache::getInstance()->getBitmapFont(fntFile);
    m_fontKind = FontKind::Bitmap;
    m_fntFile = fntFile;
    // A failed load still replaces the old font: the pointer becomes null, the text is measured
    // with the fallback metrics and the caller gets false.
    m_bitmapFont = font;
    relayout();
    return font != nullptr;
}

void Label::setBitmapFontSize(float size) {
    // 0 selects the font's own size again.
    m_bitmapFontSize = std::max(0.0f, size);
    relayout();
}

float Label::getBitmapFontSize() const {
    if (m_bitmapFontSize > 0) return m_bitmapFontSize;
    return m_bitmapFont ? m_bitmapFont->getSize() : FontMetrics::fallback().getFontSize();
}

void Label::setTrueTypeFontSize(float size) {
    m_trueTypeFontSize = std::max(0.0f, size);
    relayout();
}

// Rebuilds all derived layout state from the current settings. Its cost is one text layout, or up
// to 100 in Shrink mode, and it runs on each setter call that needs it.
void Label::relayout() {
    // System fonts share the TrueType estimate, since neither kind is measured from a file.
    FontMetrics metrics = m_fontKind == FontKind::Bitmap ? FontMetrics::bitmap(m_bitmapFont, m_bitmapFontSize)
                                                         : FontMetrics::trueType(m_trueTypeFontSize);
    TextLayoutOptions options;
    // A set width takes precedence over the maximum line width.
    options.maxLineWidth = m_dimensions.width > 0 ? m_dimensions.width : m_maxLineWidth;
    options.lineBreakWithoutSpace = m_lineBreakWithoutSpace;

    const bool hasDimensions = m_dimensions.width > 0 || m_dimensions.height > 0;
    TextLayoutResult result = TextLayout::layout(metrics, m_text, options);
    m_renderingScale = 1;
    if (m_overflow == Overflow::Shrink && hasDimensions) {
        // Lower the size in steps of 1 % of the font size until the text fits; counted in whole
        // percent so that the scales stay exact.
        for (int percent = 99; percent >= 1 && !fitsWithin(result.size, m_dimensions); --percent) {
            options.renderingScale = static_cast<float>(percent) / 100.0f;
            result = TextLayout::layout(metrics, m_text, options);
        }
        m_renderingScale = options.renderingScale;
    }
    // Taken after shrinking, so the steps below use the height of the final scale.
    m_lineHeight = result.lineHeight;

    // The line height check prevents a division by zero, for example with a TrueType size of 0.
    if (m_overflow == Overflow::Clamp && m_dimensions.height > 0 && m_lineHeight > 0) {
        // Only whole lines are kept: height 100 with line height 32 leaves 3. The slack stops a
        // rounding error from costing a line that fits exactly.
        auto fitting = static_cast<size_t>(std::floor((m_dimensions.height + kFitSlack) / m_lineHeight));
        if (result.lines.size() > fitting) result.lines.resize(fitting);
    }

    // Measured after clamping, so dropped lines do not widen the label.
    float widest = 0;
    for (const auto& line : result.lines) widest = std::max(widest, line.width);
    const float textHeight = m_lineHeight * static_cast<float>(result.lines.size());
    Size size(widest, textHeight);
    if (hasDimensions) {
        // A side that is not set follows the text. In ResizeHeight mode the set height is only a
        // minimum: three lines of 20 in a 200 by 40 box give 200 by 60.
        size.width = m_dimensions.width > 0 ? m_dimensions.width : widest;
        if (m_overflow == Overflow::ResizeHeight) {
            size.height = std::max(m_dimensions.height, textHeight);
        } else {
            size.height = m_dimensions.height > 0 ? m_dimensions.height : textHeight;
        }
    }

    m_lines.clear();
    m_lines.reserve(result.lines.size());
    for (auto& line : result.lines) {
        // In a width of 200, a line of 150 starts at 25 when centered and at 50 when
        // right-aligned. A line wider than the box gets a negative start in both cases.
        float x = 0;
        if (m_hAlignment == TextHAlignment::Center) x = (size.width - line.width) / 2;
        if (m_hAlignment == TextHAlignment::Right) x = size.width - line.width;
        m_lines.push_back(Line{std::move(line.text), line.width, x});
    }
    // Set last, once the lines match the new size.
    setContentSize(size);
}

}  // namespace engine
