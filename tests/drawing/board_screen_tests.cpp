// board_screen_tests.cpp: the board screen of each adapter group, pixel for
// pixel, and the framed slot box.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "drawing/board_screen.h"
#include "screen/runtime.h"
#include "screen/runtime_control.h"
#include "tests/drawing/finished_forms.h"
#include "tests/support/page_picture.h"

namespace {

using test_support::Legend;
using test_support::page_matches;
using test_support::Picture;

const std::string prompt = "Select piece (1-5) and place (A-H, 1-8).";

struct group_case {
    std::int16_t group;
    int mode;
    // Legend of the board pictures: the frame ring, the grid lines, the
    // squares whose column + row is even (A8, H1) and the others (A1, H8).
    int frame, grid, even_square, odd_square;
    std::int16_t board_colour, grid_colour, alternate_square_colour, frame_colour;
    int label;
    std::int16_t puzzle;
    int text_foreground;
    std::vector<std::uint32_t> palette_start;  // the first entries of the palette
};

const std::vector<std::uint32_t> mode_1_palette{0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA};
const std::vector<std::uint32_t> mode_13_palette{0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

const group_case groups[] = {
    {1, 1, 3, 0, 1, 2, 2, 0, 1, 3, 3, 3, 3, mode_1_palette},
    {3, 13, 7, 0, 3, 6, 6, 0, 3, 7, 8, 2, 15, mode_13_palette},
    {5, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 3, mode_1_palette},
};

void PrintTo(const group_case& g, std::ostream* out) { *out << "group " << g.group; }

Legend board_legend(const group_case& g) {
    return {{'.', 0}, {'F', g.frame}, {'G', g.grid}, {'A', g.even_square}, {'B', g.odd_square}};
}

// The framed board from (97, 41) to (235, 179), worked out pixel by pixel
// from the 17-pixel pitch: ring, lines, then the 16 x 16 insides.
Picture expected_board() {
    Picture board(139, std::string(139, '?'));
    for (int y = 0; y < 139; ++y) {
        for (int x = 0; x < 139; ++x) {
            char& shown = board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (x == 0 || y == 0 || x == 138 || y == 138) {
                shown = 'F';
            } else if ((x - 1) % 17 == 0 || (y - 1) % 17 == 0) {
                shown = 'G';
            } else {
                const int column = (x - 1) / 17 + 1;
                const int row = (y - 1) / 17 + 1;
                shown = (column + row) % 2 == 0 ? 'A' : 'B';
            }
        }
    }
    return board;
}

// The corners at A8 and A1 as they must look, from (96, 40) and (96, 175).
const Picture corner_a8{
    "......................",
    ".FFFFFFFFFFFFFFFFFFFFF",
    ".FGGGGGGGGGGGGGGGGGGGG",
    ".FGAAAAAAAAAAAAAAAAGBB",
    ".FGAAAAAAAAAAAAAAAAGBB",
};
const Picture corner_a1{
    ".FGBBBBBBBBBBBBBBBBGAA",
    ".FGBBBBBBBBBBBBBBBBGAA",
    ".FGBBBBBBBBBBBBBBBBGAA",
    ".FGGGGGGGGGGGGGGGGGGGG",
    ".FFFFFFFFFFFFFFFFFFFFF",
    "......................",
};

std::string describe(const program_variables& v) {
    std::ostringstream out;
    out << "group " << v.adapter_group << " origin (" << v.origin_x << ", " << v.origin_y << ") glyph "
        << v.glyph_colour << " board " << v.board_colour << " grid " << v.grid_colour << " alternate "
        << v.alternate_square_colour << " frame " << v.frame_colour << " selected " << v.selected_piece
        << " counters " << v.outer_index << "/" << v.inner_index << "/" << v.running_counter << "/" << v.ray_step;
    for (const hidden_square& h : v.hidden) out << " (" << h.column << "," << h.row << ")";
    return out.str();
}

// As the main program leaves things: the menu's mode 1, cleared, then the group.
void start_after_menu(std::int16_t group) {
    rt::reset(rt::Options{});
    reset_program_state();
    screen_set_mode(1, 0, 0, 0, 0, MODE_GIVEN);
    screen_set_width(0, 40, 25, 0, 0, WIDTH_COLUMNS_GIVEN | WIDTH_ROWS_GIVEN);
    screen_clear(0, 0, 0);
    vars.adapter_group = group;
}

void slot_box_at(std::int16_t x, std::int16_t y) {
    vars.origin_x = x;
    vars.origin_y = y;
    draw_slot_box();
}

// From (origin - 2): the untouched ring '.', the frame '#' one pixel
// outside the box and the box's 16 x 16 inside 'k'.
const Picture slot_box = finished_forms::framed(finished_forms::framed(Picture(16, std::string(16, 'k')), '#'));

class BoardScreen : public ::testing::TestWithParam<group_case> {
protected:
    void SetUp() override {
        start_after_menu(GetParam().group);
        draw_board_screen();
        page = rt::snapshot();
    }
    rt::PageSnapshot page;
};

TEST_P(BoardScreen, DrawsBoardGridAndFrame) {
    const group_case& g = GetParam();
    EXPECT_EQ(page.mode, g.mode);
    EXPECT_TRUE(page_matches(page, 96, 40, corner_a8, board_legend(g)));
    EXPECT_TRUE(page_matches(page, 96, 175, corner_a1, board_legend(g)));
    EXPECT_TRUE(page_matches(page, 97, 41, expected_board(), board_legend(g)));
}

TEST_P(BoardScreen, LabelsRanksAndFilesWithGlyphs) {
    const group_case& g = GetParam();
    const Legend legend{{'#', g.label}, {'.', 0}};
    const Picture* ranks[] = {&finished_forms::digit_8, &finished_forms::digit_7, &finished_forms::digit_6,
                              &finished_forms::digit_5, &finished_forms::digit_4, &finished_forms::digit_3,
                              &finished_forms::digit_2, &finished_forms::digit_1};
    const Picture* files[] = {&finished_forms::letter_a, &finished_forms::letter_b, &finished_forms::letter_c,
                              &finished_forms::letter_d, &finished_forms::letter_e, &finished_forms::letter_f,
                              &finished_forms::letter_g, &finished_forms::letter_h};
    // Each glyph with the untouched ring of its cell: rank digits at x 84-93
    // beside each row, file letters at y 183-192 under each column.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("label " + std::to_string(i + 1));
        EXPECT_TRUE(page_matches(page, 83, 45 + 17 * i, finished_forms::framed(*ranks[i]), legend));
        EXPECT_TRUE(page_matches(page, 101 + 17 * i, 182, finished_forms::framed(*files[i]), legend));
    }
}

TEST_P(BoardScreen, PrintsThePromptOnTextRowTwo) {
    const group_case& g = GetParam();
    // Text rows 1 and 3 stay blank; in row 2 every non-blank character shows
    // ink and every blank none, in the mode's text colour on black.
    for (int y = 0; y < 24; ++y) {
        for (int column = 0; column < 40; ++column) {
            bool inked = false;
            for (int x = column * 8; x < column * 8 + 8; ++x) {
                const int colour = page.pixel(x, y);
                inked = inked || colour != 0;
                if (y >= 8 && y < 16) {
                    ASSERT_TRUE(colour == 0 || colour == g.text_foreground) << x << ", " << y;
                }
            }
            if (y < 8 || y >= 16) {
                ASSERT_FALSE(inked) << "text row " << y / 8 + 1 << ", cell at " << column * 8 << ", " << y;
            }
        }
    }
    for (int column = 0; column < 40; ++column) {
        bool inked = false;
        for (int y = 8; y < 16; ++y)
            for (int x = column * 8; x < column * 8 + 8; ++x) inked = inked || page.pixel(x, y) != 0;
        EXPECT_EQ(inked, prompt[static_cast<std::size_t>(column)] != ' ') << "column " << column + 1;
    }
    EXPECT_EQ(page.text_row, 3);
    EXPECT_EQ(page.text_column, 1);
    EXPECT_FALSE(page.pending_wrap);

    // The same text printed on its own gives the same pixels.
    rt::reset(rt::Options{});
    screen_set_mode(g.mode, 0, 0, 0, 0, MODE_GIVEN);
    text_locate(2, 1, 0, 0, 0, LOCATE_ROW_GIVEN | LOCATE_COLUMN_GIVEN);
    text_print(prompt, 0);
    const rt::PageSnapshot alone = rt::snapshot();
    for (int y = 8; y < 16; ++y)
        for (int x = 0; x < rt::PAGE_WIDTH; ++x) ASSERT_EQ(page.pixel(x, y), alone.pixel(x, y)) << x << ", " << y;
}

TEST_P(BoardScreen, LeavesColoursOriginAndPalette) {
    const group_case& g = GetParam();
    program_variables expected{};
    expected.adapter_group = g.group;
    expected.origin_x = 220;
    expected.origin_y = 182;
    expected.glyph_colour = g.puzzle;
    expected.board_colour = g.board_colour;
    expected.grid_colour = g.grid_colour;
    expected.alternate_square_colour = g.alternate_square_colour;
    expected.frame_colour = g.frame_colour;
    EXPECT_EQ(describe(vars), describe(expected));
    EXPECT_EQ(pending_error.load(), 0);
    const std::vector<std::uint32_t> palette(page.palette.begin(),
                                             page.palette.begin() + static_cast<long>(g.palette_start.size()));
    EXPECT_EQ(palette, g.palette_start);
}

TEST_P(BoardScreen, KeepsTheModeOnTheNextCall) {
    const group_case& g = GetParam();
    const Legend box_legend{{'#', g.puzzle}, {'k', 0}, {'.', 0}};
    // A slot drawn between two calls, as the redraw after a wrong verdict does.
    vars.glyph_colour = g.puzzle;
    slot_box_at(35, 42);
    draw_board_screen();
    const rt::PageSnapshot again = rt::snapshot();
    EXPECT_TRUE(page_matches(again, 33, 40, slot_box, box_legend));
    EXPECT_TRUE(page_matches(again, 97, 41, expected_board(), board_legend(g)));
    EXPECT_EQ(again.mode, g.mode);
}

INSTANTIATE_TEST_SUITE_P(Groups, BoardScreen, ::testing::ValuesIn(groups),
                         [](const ::testing::TestParamInfo<group_case>& test) {
                             return "group_" + std::to_string(test.param.group);
                         });

TEST(BoardScreenFirstCall, KeepsTheMenuScreenOnlyInMode1) {
    for (const group_case& g : groups) {
        SCOPED_TRACE("group " + std::to_string(g.group));
        start_after_menu(g.group);
        vars.glyph_colour = 3;
        slot_box_at(35, 42);
        draw_board_screen();
        const int frame = g.mode == 1 ? 3 : 0;  // a new mode 13 page starts black
        EXPECT_TRUE(page_matches(rt::snapshot(), 33, 40, slot_box, Legend{{'#', frame}, {'k', 0}, {'.', 0}}));
    }
}

TEST(BoardScreenUnknownGroup, DrawsNothing) {
    start_after_menu(2);
    const rt::PageSnapshot before = rt::snapshot();
    const program_variables vars_before = vars;
    draw_board_screen();
    const rt::PageSnapshot after = rt::snapshot();
    EXPECT_EQ(after.pixels, before.pixels);
    EXPECT_EQ(after.mode, 1);
    EXPECT_EQ(describe(vars), describe(vars_before));
}

TEST(BoardScreenStopRequested, EndsAfterTheModeIsSet) {
    start_after_menu(3);
    shutdown_requested.store(true);
    check_pending.store(true);
    EXPECT_ANY_THROW(draw_board_screen());
    const rt::PageSnapshot page = rt::snapshot();
    EXPECT_EQ(page.mode, 13);
    EXPECT_EQ(page.pixels, std::vector<std::uint8_t>(rt::PAGE_BYTES, 0));
    EXPECT_EQ(vars.board_colour, 0);
    rt::reset(rt::Options{});
}

TEST(SlotBox, WipesItsInsideAndFramesItInGlyphColour) {
    rt::reset(rt::Options{});
    reset_program_state();
    screen_set_mode(13, 0, 0, 0, 0, MODE_GIVEN);
    draw_line_box(28, 35, 60, 65, 4, KIND_FILLED_BOX, 0, LINE_ABSOLUTE_WITH_COLOUR);
    vars.origin_x = 35;
    vars.origin_y = 42;
    vars.glyph_colour = 14;
    const program_variables vars_before = vars;
    draw_slot_box();
    EXPECT_TRUE(page_matches(rt::snapshot(), 33, 40, slot_box, Legend{{'#', 14}, {'k', 0}, {'.', 4}}));
    EXPECT_EQ(describe(vars), describe(vars_before));
}

}  // namespace
