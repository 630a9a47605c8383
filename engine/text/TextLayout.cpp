#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/base/Utf8.h"
#include "engine/text/FontMetrics.h"

namespace engine {

namespace {

// Widths are compared with a little slack so that text measured to exactly the width fits
// despite float rounding in the sums.
constexpr float kFitSlack = 1e-3f;

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Builds one line code point by code point, keeping its width and the kerning context.
class LineBuilder {
public:
    LineBuilder(const FontMetrics& metrics, float scale) : m_metrics(&metrics), m_scale(scale) {}

    bool empty() const { return m_count == 0; }
    float widthWith(char32_t cp) const { return m_width + advance(m_previous, cp); }
    // Width after appending an optional `lead` code point and then [begin, end), without appending.
    float widthWith(char32_t lead, const char32_t* begin, const char32_t* end) const {
        float width = m_width;
        char32_t previous = m_previous;
        if (lead != FontMetrics::kNoPrevious) {
            width += advance(previous, lead);
            previous = lead;
        }
        for (const char32_t* p = begin; p != end; ++p) {
            width += advance(previous, *p);
            previous = *p;
        }
        return width;
    }
    void add(char32_t cp) {
        m_width += advance(m_previous, cp);
        appendUtf8(m_text, cp);
        m_previous = cp;
        ++m_count;
    }
    void emit(std::vector<TextLayoutLine>& lines) {
        lines.push_back({std::move(m_text), m_width});
        m_text.clear();
        m_width = 0;
        m_previous = FontMetrics::kNoPrevious;
        m_count = 0;
    }

private:
    float advance(char32_t previous, char32_t cp) const { return m_metrics->getAdvance(previous, cp) * m_scale; }

    const FontMetrics* m_metrics;
    float m_scale;
    std::string m_text;
    float m_width = 0;
    char32_t m_previous = FontMetrics::kNoPrevious;
    size_t m_count = 0;
};

void layoutParagraph(const std::vector<char32_t>& cps, size_t begin, size_t end, const FontMetrics& metrics,
                     const TextLayoutOptions& options, std::vector<TextLayoutLine>& lines) {
    LineBuilder line(metrics, options.renderingScale);
    const float maxWidth = options.maxLineWidth;
    if (maxWidth <= 0) {
        for (size_t i = begin; i < end; ++i) line.add(cps[i]);
        line.emit(lines);
        return;
    }

    const float limit = maxWidth + kFitSlack;
    // `fresh` = no word placed on the current line yet (an empty word from a double blank counts
    // as placed, so the blank is kept).
    bool fresh = true;
    size_t wordStart = begin;
    while (wordStart <= end) {
        size_t wordEnd = wordStart;
        while (wordEnd < end && cps[wordEnd] != U' ') ++wordEnd;
        const char32_t* wb = cps.data() + wordStart;
        const char32_t* we = cps.data() + wordEnd;

        if (!fresh) {
            // Try the blank and the word on the current line.
            if (line.widthWith(U' ', wb, we) <= limit) {
                line.add(U' ');
                for (const char32_t* p = wb; p != we; ++p) line.add(*p);
                wordStart = wordEnd + 1;
                continue;
            }
            line.emit(lines);  // the blank at the break is dropped
        }

        // The word starts a line.
        if (options.lineBreakWithoutSpace && line.widthWith(FontMetrics::kNoPrevious, wb, we) > limit) {
            for (const char32_t* p = wb; p != we; ++p) {
                if (!line.empty() && line.widthWith(*p) > limit) line.emit(lines);
                line.add(*p);
            }
        } else {
            for (const char32_t* p = wb; p != we; ++p) line.add(*p);
        }
        fresh = false;
        wordStart = wordEnd + 1;
    }
    line.emit(lines);
}

}  // namespace

TextLayoutResult TextLayout::layout(const FontMetrics& metrics, std::string_view text, const TextLayoutOptions& options) {
    TextLayoutResult result;
    result.lineHeight = metrics.getLineHeight() * options.renderingScale;
    if (text.empty()) return result;

    std::vector<char32_t> cps = decodeUtf8(text);
    size_t start = 0;
    while (true) {
        size_t stop = start;
        while (stop < cps.size() && cps[stop] != U'\n') ++stop;
        layoutParagraph(cps, start, stop, metrics, options, result.lines);
        if (stop >= cps.size()) break;
        start = stop + 1;
    }

    float widest = 0;
    for (const auto& line : result.lines) widest = std::max(widest, line.width);
    result.size = Size(widest, result.lineHeight * static_cast<float>(result.lines.size()));
    return result;
}

float TextLayout::measureLine(const FontMetrics& metrics, std::string_view line, float renderingScale) {
    float width = 0;
    char32_t previous = FontMetrics::kNoPrevious;
    for (char32_t cp : decodeUtf8(line)) {
        width += metrics.getAdvance(previous, cp) * renderingScale;
        previous = cp;
    }
    return width;
}

}  // namespace engine
