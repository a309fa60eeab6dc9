// strokes.h: glyphs and icons as fixed stroke lists, and the one routine that
// draws such a list at the drawing origin in glyph_colour.
#pragma once

#include <cstdint>
#include <span>

enum class stroke_kind : std::uint8_t { line, outline, fill, pixel };

// Offsets from the origin; a pixel uses only its first point.
struct stroke {
    stroke_kind kind;
    std::int8_t x1;
    std::int8_t y1;
    std::int8_t x2;
    std::int8_t y2;
};

constexpr stroke make_stroke(stroke_kind kind, int x1, int y1, int x2, int y2) {
    return {kind, static_cast<std::int8_t>(x1), static_cast<std::int8_t>(y1), static_cast<std::int8_t>(x2),
            static_cast<std::int8_t>(y2)};
}
constexpr stroke line(int x1, int y1, int x2, int y2) { return make_stroke(stroke_kind::line, x1, y1, x2, y2); }
constexpr stroke outline(int x1, int y1, int x2, int y2) { return make_stroke(stroke_kind::outline, x1, y1, x2, y2); }
constexpr stroke fill(int x1, int y1, int x2, int y2) { return make_stroke(stroke_kind::fill, x1, y1, x2, y2); }
constexpr stroke pixel(int x, int y) { return make_stroke(stroke_kind::pixel, x, y, 0, 0); }

// Draws the strokes in order, each one a statement followed by a check point.
// The origin and colour are read again for every stroke, so a list behaves
// exactly like the same strokes written out one by one.
void draw_strokes(std::span<const stroke> strokes);
