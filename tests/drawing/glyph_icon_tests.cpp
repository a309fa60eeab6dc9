// glyph_icon_tests.cpp: every digit, letter and piece icon against its
// finished form, drawn over another colour so that its gaps show.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "drawing/glyphs.h"
#include "drawing/icons.h"
#include "screen/runtime.h"
#include "screen/runtime_control.h"
#include "tests/drawing/finished_forms.h"
#include "tests/support/page_picture.h"

namespace {

using test_support::Legend;
using test_support::page_matches;
using test_support::Picture;

constexpr int BACKGROUND = 4;  // red in mode 13
constexpr int INK = 14;        // yellow
const Legend INK_ON_BACKGROUND{{'#', INK}, {'.', BACKGROUND}};

struct drawing_case {
    const char* name;
    void (*draw)();
    const Picture* form;
    int first_offset;  // of the form within the cell: 1 for glyphs, 0 for icons
};

const drawing_case all_drawings[] = {
    {"digit_0", draw_digit_0, &finished_forms::digit_0, 1},
    {"digit_1", draw_digit_1, &finished_forms::digit_1, 1},
    {"digit_2", draw_digit_2, &finished_forms::digit_2, 1},
    {"digit_3", draw_digit_3, &finished_forms::digit_3, 1},
    {"digit_4", draw_digit_4, &finished_forms::digit_4, 1},
    {"digit_5", draw_digit_5, &finished_forms::digit_5, 1},
    {"digit_6", draw_digit_6, &finished_forms::digit_6, 1},
    {"digit_7", draw_digit_7, &finished_forms::digit_7, 1},
    {"digit_8", draw_digit_8, &finished_forms::digit_8, 1},
    {"digit_9", draw_digit_9, &finished_forms::digit_9, 1},
    {"letter_a", draw_letter_a, &finished_forms::letter_a, 1},
    {"letter_b", draw_letter_b, &finished_forms::letter_b, 1},
    {"letter_c", draw_letter_c, &finished_forms::letter_c, 1},
    {"letter_d", draw_letter_d, &finished_forms::letter_d, 1},
    {"letter_e", draw_letter_e, &finished_forms::letter_e, 1},
    {"letter_f", draw_letter_f, &finished_forms::letter_f, 1},
    {"letter_g", draw_letter_g, &finished_forms::letter_g, 1},
    {"letter_h", draw_letter_h, &finished_forms::letter_h, 1},
    {"letter_i", draw_letter_i, &finished_forms::letter_i, 1},
    {"letter_j", draw_letter_j, &finished_forms::letter_j, 1},
    {"king", draw_king_icon, &finished_forms::king, 0},
    {"queen", draw_queen_icon, &finished_forms::queen, 0},
    {"bishop", draw_bishop_icon, &finished_forms::bishop, 0},
    {"knight", draw_knight_icon, &finished_forms::knight, 0},
    {"rook", draw_rook_icon, &finished_forms::rook, 0},
    {"pawn", draw_pawn_icon, &finished_forms::pawn, 0},
};

void PrintTo(const drawing_case& c, std::ostream* out) { *out << c.name; }

Picture top_left(const Picture& picture, int columns, int rows) {
    Picture out;
    for (int y = 0; y < rows; ++y) out.push_back(picture[static_cast<std::size_t>(y)].substr(0, static_cast<std::size_t>(columns)));
    return out;
}

long ink_in(const Picture& picture) {
    long count = 0;
    for (const std::string& row : picture) count += std::count(row.begin(), row.end(), '#');
    return count;
}

long pixels_changed(const rt::PageSnapshot& before, const rt::PageSnapshot& after) {
    long count = 0;
    for (std::size_t i = 0; i < before.pixels.size(); ++i) count += before.pixels[i] != after.pixels[i];
    return count;
}

// A mode 13 page with a red patch around (left, top), ready to draw on in yellow.
void start_page(int left, int top) {
    rt::reset(rt::Options{});
    reset_program_state();
    screen_set_mode(13, 0, 0, 0, 0, MODE_GIVEN);
    draw_line_box(static_cast<float>(left - 4), static_cast<float>(top - 4), static_cast<float>(left + 17),
                  static_cast<float>(top + 17), BACKGROUND, KIND_FILLED_BOX, 0, LINE_ABSOLUTE_WITH_COLOUR);
    vars.origin_x = static_cast<std::int16_t>(left);
    vars.origin_y = static_cast<std::int16_t>(top);
    vars.glyph_colour = INK;
}

class FinishedForm : public ::testing::TestWithParam<drawing_case> {};

TEST_P(FinishedForm, PaintsItsFormOnlyAndKeepsTheGapsAndVariables) {
    const drawing_case& c = GetParam();
    start_page(100, 60);
    const rt::PageSnapshot before = rt::snapshot();
    const program_variables vars_before = vars;

    c.draw();

    const rt::PageSnapshot after = rt::snapshot();
    const int corner = c.first_offset - 1;
    EXPECT_TRUE(page_matches(after, 100 + corner, 60 + corner, finished_forms::framed(*c.form), INK_ON_BACKGROUND));
    EXPECT_EQ(pixels_changed(before, after), ink_in(*c.form)) << "pixels set outside the form";
    EXPECT_EQ(vars, vars_before);
    EXPECT_EQ(pending_error.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(AllDrawings, FinishedForm, ::testing::ValuesIn(all_drawings),
                         [](const ::testing::TestParamInfo<drawing_case>& test) { return std::string(test.param.name); });

TEST(FinishedFormCounts, MatchTheKnownPixelCounts) {
    // Guards the pictures themselves against a slip when they were copied.
    EXPECT_EQ(ink_in(finished_forms::digit_0), 60);
    const long icons[] = {ink_in(finished_forms::king),   ink_in(finished_forms::queen), ink_in(finished_forms::bishop),
                          ink_in(finished_forms::knight), ink_in(finished_forms::rook),  ink_in(finished_forms::pawn)};
    EXPECT_EQ(std::vector<long>(std::begin(icons), std::end(icons)), (std::vector<long>{130, 124, 98, 120, 140, 110}));
}

TEST(GlyphAtPageCorner, LeavesRowAndColumnZeroAlone) {
    for (const drawing_case& c : all_drawings) {
        if (c.first_offset != 1) continue;
        SCOPED_TRACE(c.name);
        start_page(0, 0);
        c.draw();
        EXPECT_TRUE(page_matches(rt::snapshot(), 0, 0, finished_forms::framed(*c.form), INK_ON_BACKGROUND));
    }
}

TEST(DrawingAtPageEdge, IsClippedWithoutError) {
    // Only the top left 4 x 4 (glyph) or 5 x 5 (icon) of the cell lies on the page.
    start_page(315, 195);
    draw_digit_8();
    EXPECT_TRUE(page_matches(rt::snapshot(), 315, 195, top_left(finished_forms::framed(finished_forms::digit_8), 5, 5),
                             INK_ON_BACKGROUND));
    EXPECT_EQ(pending_error.load(), 0);

    start_page(315, 195);
    draw_rook_icon();
    EXPECT_TRUE(page_matches(rt::snapshot(), 315, 195, top_left(finished_forms::rook, 5, 5), INK_ON_BACKGROUND));
    EXPECT_EQ(pending_error.load(), 0);
}

TEST(DrawingNearTheTopOfTheOriginRange, DoesNotWrapPointsOntoThePage) {
    // Wrapped to 16 bits, 32767 + 13 would be -32756; the points must stay
    // far off the page, which the graphics cursor (the last point) shows.
    struct case_ {
        const char* name;
        void (*draw)();
        float last_x, last_y;  // the last stroke's second point
    } cases[] = {{"king (pixel)", draw_king_icon, 32767 + 13, 32767 + 0},
                 {"rook (fill)", draw_rook_icon, 32767 + 13, 32767 + 3},
                 {"digit 0 (outline)", draw_digit_0, 32767 + 10, 32767 + 9},
                 {"digit 7 (line)", draw_digit_7, 32767 + 10, 32767 + 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt::reset(rt::Options{});
        reset_program_state();
        screen_set_mode(13, 0, 0, 0, 0, MODE_GIVEN);
        vars.origin_x = 32767;
        vars.origin_y = 32767;
        vars.glyph_colour = INK;
        const rt::PageSnapshot before = rt::snapshot();
        c.draw();
        const rt::PageSnapshot after = rt::snapshot();
        EXPECT_EQ(after.cursor_x, c.last_x);
        EXPECT_EQ(after.cursor_y, c.last_y);
        EXPECT_EQ(pixels_changed(before, after), 0);
        EXPECT_EQ(pending_error.load(), 0);
    }
}

TEST(DrawingStopRequested, EndsAfterTheFirstStroke) {
    // A stop waiting at the first check point shows where that point lies:
    // right after the first stroke, with the rest of the list undrawn.
    const Picture king_base{
        "..............", "..............", "..............", "..............", "..............",
        "..............", "..............", "..............", "..............", "..............",
        "..............", "..............", "##############", "##############",
    };
    const Picture digit_1_bar{
        "..........", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", "##########", "##########",
    };
    struct case_ {
        const char* name;
        void (*draw)();
        const Picture* drawn;
        int first_offset;
    } cases[] = {{"king", draw_king_icon, &king_base, 0}, {"digit 1", draw_digit_1, &digit_1_bar, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start_page(100, 60);
        shutdown_requested.store(true);
        check_pending.store(true);
        EXPECT_ANY_THROW(c.draw());
        const int corner = c.first_offset - 1;
        EXPECT_TRUE(page_matches(rt::snapshot(), 100 + corner, 60 + corner, finished_forms::framed(*c.drawn),
                                 INK_ON_BACKGROUND));
    }
    rt::reset(rt::Options{});
}

}  // namespace
