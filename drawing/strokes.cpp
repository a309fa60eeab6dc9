// strokes.cpp: the routine that walks a glyph's or icon's stroke list.
#include "drawing/strokes.h"

#include "common/program_state.h"

namespace {

// The origin is 16-bit but the sum is not wrapped back to 16 bits: an origin
// near the top of the range gives a point far off the page, not one on it.
float at(std::int16_t origin, std::int8_t offset) {
    return static_cast<float>(static_cast<std::int32_t>(origin) + static_cast<std::int32_t>(offset));
}

std::int32_t line_box_kind(stroke_kind kind) {
    switch (kind) {
        case stroke_kind::line: return KIND_LINE;
        case stroke_kind::outline: return KIND_BOX;
        case stroke_kind::fill: return KIND_FILLED_BOX;
        case stroke_kind::pixel: break;
    }
    return KIND_FILLED_BOX;  // not reached: pixels never get here
}

}  // namespace

void draw_strokes(std::span<const stroke> strokes) {
    for (const stroke& s : strokes) {
        if (s.kind == stroke_kind::pixel) {
            draw_pixel(at(vars.origin_x, s.x1), at(vars.origin_y, s.y1), vars.glyph_colour, PIXEL_COLOUR_GIVEN);
        } else {
            draw_line_box(at(vars.origin_x, s.x1), at(vars.origin_y, s.y1), at(vars.origin_x, s.x2),
                          at(vars.origin_y, s.y2), vars.glyph_colour, line_box_kind(s.kind), 0,
                          LINE_ABSOLUTE_WITH_COLOUR);
        }
        check_point();
    }
}
