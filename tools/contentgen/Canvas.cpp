/*
 * Draws hard-edged shapes into an RGBA byte buffer and encodes it as a PNG in memory. Most shapes
 * hand paint() a test for a point; paint() walks the clip rectangle and colours each pixel whose
 * centre passes. setClip() keeps that rectangle inside the canvas, which is why set() can write
 * without a bounds check. checker() walks the clip by itself, and blit() checks against the canvas
 * instead.
 */
#include "tools/contentgen/Canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>

namespace contentgen {

// A negative size counts as 0. The clip and the buffer are computed from m_width and m_height, so
// those two must stay declared before them. Zeroed bytes make the canvas transparent.
Canvas::Canvas(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_clip{0, 0, m_width, m_height},
      m_rgba(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0) {}

// The caller must keep x and y inside the canvas; nothing is checked here.
Color Canvas::pixel(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    return {m_rgba[at], m_rgba[at + 1], m_rgba[at + 2], m_rgba[at + 3]};
}

// Replaces the previous clip rather than narrowing it. The edges are clamped, not the size: x = -2
// with width 5 gives columns 0 to 2, a width of 3. Using left and top as lower bounds keeps the
// size from going negative.
void Canvas::setClip(const PixelRect& clip) {
    const int left = std::clamp(clip.x, 0, m_width);
    const int top = std::clamp(clip.y, 0, m_height);
    const int right = std::clamp(clip.x + std::max(clip.width, 0), left, m_width);
    const int bottom = std::clamp(clip.y + std::max(clip.height, 0), top, m_height);
    m_clip = {left, top, right - left, bottom - top};
}

void Canvas::set(int x, int y, const Color& color) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    std::copy(color.begin(), color.end(), m_rgba.begin() + static_cast<std::ptrdiff_t>(at));
}

template <class Inside>
void Canvas::paint(const Color& color, Inside inside) {
    for (int y = m_clip.y; y < m_clip.y + m_clip.height; ++y) {
        for (int x = m_clip.x; x < m_clip.x + m_clip.width; ++x) {
            if (inside(x + 0.5, y + 0.5)) set(x, y, color);
        }
    }
}

void Canvas::fill(const Color& color) {
    paint(color, [](double, double) { return true; });
}

// Centres lie at .5 and edges on whole numbers, so they never coincide: x = 2 with width 3 covers
// the centres 2.5, 3.5 and 4.5.
void Canvas::rect(const PixelRect& area, const Color& color) {
    paint(color, [&](double x, double y) {
        return x > area.x && x < area.x + area.width && y > area.y && y < area.y + area.height;
    });
}

// Measured from the canvas edge, not from the clip.
void Canvas::border(int thickness, const Color& color) {
    const double w = m_width;
    const double h = m_height;
    paint(color, [&](double x, double y) {
        return x < thickness || y < thickness || x > w - thickness || y > h - thickness;
    });
}

void Canvas::disc(double cx, double cy, double radius, const Color& color) {
    ring(cx, cy, radius, -1.0, color);
}

void Canvas::ring(double cx, double cy, double outer, double inner, const Color& color) {
    const double outer2 = outer * outer;
    // A negative inner radius must not be squared into a real hole; -1 lets every distance pass.
    const double inner2 = inner < 0 ? -1.0 : inner * inner;
    paint(color, [&](double x, double y) {
        const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 <= outer2 && d2 > inner2;
    });
}

// Ends are round, and a line of no length is a disc. A level line at y = 2 with thickness 1 paints
// rows 1 and 2, as both centres are exactly 0.5 away.
void Canvas::line(double x0, double y0, double x1, double y1, double thickness, const Color& color) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double length2 = dx * dx + dy * dy;
    const double half2 = thickness * thickness / 4;
    paint(color, [&](double x, double y) {
        // Distance from the pixel centre to the segment, compared squared.
        const double t = length2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0, 1.0) : 0.0;
        const double px = x0 + t * dx - x;
        const double py = y0 + t * dy - y;
        return px * px + py * py <= half2;
    });
}

// Cells count from the canvas origin, so a clip cuts the pattern without shifting it.
void Canvas::checker(int cell, const Color& first, const Color& second) {
    const int size = std::max(cell, 1);
    for (int y = m_clip.y; y < m_clip.y + m_clip.height; ++y) {
        for (int x = m_clip.x; x < m_clip.x + m_clip.width; ++x) {
            set(x, y, ((x / size + y / size) % 2 == 0) ? first : second);
        }
    }
}

// Transparent source pixels are copied too and replace what was there.
void Canvas::blit(const Canvas& source, int x, int y) {
    for (int row = 0; row < source.height(); ++row) {
        for (int column = 0; column < source.width(); ++column) {
            const int tx = x + column;
            const int ty = y + row;
            if (tx >= 0 && ty >= 0 && tx < m_width && ty < m_height) set(tx, ty, source.pixel(column, row));
        }
    }
}

namespace {

void appendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<engine::Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void noFlush(png_structp) {}

}  // namespace

// Returns no bytes for an empty canvas or when libpng fails.
engine::Bytes Canvas::encodePng() const {
    engine::Bytes out;
    if (m_width == 0 || m_height == 0) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // libpng reports errors by jumping back here, so this must stand before the first call that
    // writes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, &appendToBytes, &noFlush);
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(m_width), static_cast<png_uint_32>(m_height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < m_height; ++y) {
        png_write_row(png, m_rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(m_width) * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace contentgen
