// board_screen.cpp: the board screen of each adapter group (mode, colours,
// board, labels, prompt) and the framed slot box.
#include "drawing/board_screen.h"

#include <cstdint>
#include <string>

#include "common/group_settings.h"
#include "common/program_state.h"
#include "drawing/glyphs.h"

namespace {

constexpr std::int32_t MODE_CONTROL_PORT = 0x3D8;
constexpr std::int32_t MODE_CONTROL_VALUE = 46;

const std::string prompt = "Select piece (1-5) and place (A-H, 1-8).";

// Points are the exact sums of the 16-bit values, passed as single precision.
float at(std::int32_t value) { return static_cast<float>(value); }

void line_box(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int16_t colour,
              std::int32_t kind) {
    draw_line_box(at(x1), at(y1), at(x2), at(y2), colour, kind, 0, LINE_ABSOLUTE_WITH_COLOUR);
}

// The grid lines, each running from the first line of the other direction to
// its last, then the frame one pixel outside the board.
void draw_grid_and_frame(std::int16_t& x, std::int16_t& y, std::int16_t line_colour) {
    const std::int32_t last_x = vars.origin_x + 231;
    for (x = static_cast<std::int16_t>(vars.origin_x + 95); x <= last_x; x = static_cast<std::int16_t>(x + 17)) {
        line_box(x, vars.origin_y + 21, x, vars.origin_y + 157, line_colour, KIND_LINE);
        check_point();
    }
    check_point();
    const std::int32_t last_y = vars.origin_y + 157;
    for (y = static_cast<std::int16_t>(vars.origin_y + 21); y <= last_y; y = static_cast<std::int16_t>(y + 17)) {
        line_box(vars.origin_x + 95, y, vars.origin_x + 231, y, line_colour, KIND_LINE);
        check_point();
    }
    check_point();
    line_box(vars.origin_x + 94, vars.origin_y + 20, vars.origin_x + 232, vars.origin_y + 158, vars.frame_colour,
             KIND_BOX);
    check_point();
}

void draw_label(std::int16_t x, std::int16_t y, procedure draw_glyph) {
    vars.origin_x = x;
    check_point();
    vars.origin_y = y;
    check_point();
    draw_glyph();
    check_point();
}

}  // namespace

void draw_board_screen() {
    // The menu stores no other group; anything else is left alone rather than
    // drawn with colours that belong to no group.
    const group_settings* settings = settings_of_group(vars.adapter_group);
    if (settings == nullptr) return;
    std::int16_t x = 0;
    std::int16_t y = 0;

    // Setting the mode already set keeps the page, so a redraw after a wrong
    // verdict keeps the slots drawn just before it.
    screen_set_mode(settings->mode, 0, 0, 0, 0, MODE_GIVEN);
    check_point();
    if (settings->mode_control_write) {
        rt_port_out(MODE_CONTROL_PORT, MODE_CONTROL_VALUE);
        check_point();
    }

    vars.board_colour = settings->board;
    check_point();
    vars.grid_colour = settings->grid;
    check_point();
    vars.alternate_square_colour = settings->alternate_square;
    check_point();
    vars.frame_colour = settings->frame;
    check_point();
    vars.origin_x = 3;
    check_point();
    vars.origin_y = 21;
    check_point();

    if (settings->filled_board) {
        line_box(vars.origin_x + 95, vars.origin_y + 21, vars.origin_x + 231, vars.origin_y + 157, vars.board_colour,
                 KIND_FILLED_BOX);
        check_point();
        // Two diagonal neighbours per turn: the squares whose column + row is
        // even. Each box spills one pixel onto the grid lines drawn after it.
        const std::int32_t last_y = vars.origin_y + 21;
        for (y = static_cast<std::int16_t>(vars.origin_y + 123); y >= last_y; y = static_cast<std::int16_t>(y - 34)) {
            const std::int32_t last_x = vars.origin_x + 95;
            for (x = static_cast<std::int16_t>(vars.origin_x + 197); x >= last_x;
                 x = static_cast<std::int16_t>(x - 34)) {
                line_box(x, y, x + 17, y + 17, vars.alternate_square_colour, KIND_FILLED_BOX);
                check_point();
                line_box(x + 17, y + 17, x + 34, y + 34, vars.alternate_square_colour, KIND_FILLED_BOX);
                check_point();
            }
            check_point();
        }
        check_point();
        draw_grid_and_frame(x, y, vars.grid_colour);
    } else {
        // Nothing is filled: the squares keep the black of the cleared screen.
        line_box(vars.origin_x + 95, vars.origin_y + 21, vars.origin_x + 231, vars.origin_y + 157,
                 vars.alternate_square_colour, KIND_BOX);
        check_point();
        draw_grid_and_frame(x, y, vars.alternate_square_colour);
    }

    vars.glyph_colour = settings->label;
    check_point();
    draw_label(83, 45, draw_digit_8);
    draw_label(83, 62, draw_digit_7);
    draw_label(83, 79, draw_digit_6);
    draw_label(83, 96, draw_digit_5);
    draw_label(83, 113, draw_digit_4);
    draw_label(83, 130, draw_digit_3);
    draw_label(83, 147, draw_digit_2);
    draw_label(83, 164, draw_digit_1);
    draw_label(101, 182, draw_letter_a);
    draw_label(118, 182, draw_letter_b);
    draw_label(135, 182, draw_letter_c);
    draw_label(152, 182, draw_letter_d);
    draw_label(169, 182, draw_letter_e);
    draw_label(186, 182, draw_letter_f);
    draw_label(203, 182, draw_letter_g);
    draw_label(220, 182, draw_letter_h);

    // The cursor is in column 1 already (the caller cleared the screen); the
    // 40 characters fill the row exactly and the empty line end moves one row.
    text_locate(2, 0, 0, 0, 0, LOCATE_ROW_GIVEN);
    check_point();
    text_make_fit(prompt);
    check_point();
    text_print(prompt, 0);
    check_point();
    text_print("", 1);
    check_point();

    vars.glyph_colour = settings->puzzle;
    check_point();
}

void draw_slot_box() {
    line_box(vars.origin_x, vars.origin_y, vars.origin_x + 15, vars.origin_y + 15, 0, KIND_FILLED_BOX);
    check_point();
    line_box(vars.origin_x - 1, vars.origin_y - 1, vars.origin_x + 16, vars.origin_y + 16, vars.glyph_colour, KIND_BOX);
    check_point();
}
