#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Types.h"

namespace contentgen {

using Color = std::array<uint8_t, 4>;  // straight RGBA

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// An RGBA picture, rows top to bottom, that the shapes of a description draw into. A pixel belongs to
// a shape when its centre does, and drawing replaces pixels (no blending), so the same description
// always gives the same pixels, whatever the compiler's floating-point choices around it.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Color pixel(int x, int y) const;
    const engine::Bytes& rgba() const { return m_rgba; }

    // Every operation draws inside `clip` only (the whole canvas by default).
    void setClip(const PixelRect& clip);
    void fill(const Color& color);
    void rect(const PixelRect& area, const Color& color);
    void border(int thickness, const Color& color);              // just inside the canvas edge
    void disc(double cx, double cy, double radius, const Color& color);
    void ring(double cx, double cy, double outer, double inner, const Color& color);
    void line(double x0, double y0, double x1, double y1, double thickness, const Color& color);
    void checker(int cell, const Color& first, const Color& second);
    void blit(const Canvas& source, int x, int y);               // ignores the clip: sheets assemble frames

    // PNG, 8-bit RGBA, no filtering, zlib level 9 and no time or text chunks: equal pixels give
    // equal files.
    engine::Bytes encodePng() const;

private:
    void set(int x, int y, const Color& color);
    template <class Inside>
    void paint(const Color& color, Inside inside);

    int m_width;
    int m_height;
    PixelRect m_clip;
    engine::Bytes m_rgba;
};

}  // namespace contentgen
