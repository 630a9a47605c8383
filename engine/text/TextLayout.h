#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class FontMetrics;

struct TextLayoutOptions {
    float maxLineWidth = 0;              // in points; 0 = lines break only at '\n'
    bool lineBreakWithoutSpace = false;  // break a word wider than the width between code points
    float renderingScale = 1;            // extra scale on top of the font's (overflow shrink)
};

struct TextLayoutLine {
    std::string text;  // UTF-8, without the '\n' or the space it broke at
    float width = 0;   // in points, all scales applied
};

struct TextLayoutResult {
    std::vector<TextLayoutLine> lines;
    float lineHeight = 0;  // in points, all scales applied
    Size size;             // (widest line, lines × line height); (0, 0) for empty text
};

// Headless line breaking and measuring: the text splits at '\n', then wraps greedily at spaces
// when a width is given. A word wider than the width stands alone on its line (or is broken
// between code points on request); the space at a break is dropped.
class TextLayout {
public:
    static TextLayoutResult layout(const FontMetrics& metrics, std::string_view text,
                                   const TextLayoutOptions& options = {});
    // Width of one line of text (no breaking) in points at the given rendering scale.
    static float measureLine(const FontMetrics& metrics, std::string_view line, float renderingScale = 1);
};

}  // namespace engine
