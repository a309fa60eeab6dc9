// drawing_tests.cpp: lines, boxes and pixels as pixels on the page.
#include <limits>

#include "tests/screen/screen_fixture.h"

namespace {

using test_support::Legend;
using test_support::page_matches;
using test_support::Picture;

const Legend white{{'#', 15}, {'.', 0}};

struct LineCase {
    const char* name;
    float x1, y1, x2, y2;
    int kind;
    int left, top;  // where the picture lies on the page
    Picture picture;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class LineBox : public FreshRuntime, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineBox, DrawsThePicture) {
    const LineCase& c = GetParam();
    set_mode(13);
    draw_line_box(c.x1, c.y1, c.x2, c.y2, 15, c.kind, 0, LINE_ABSOLUTE_WITH_COLOUR);
    EXPECT_EQ(pending_error.load(), 0);
    EXPECT_TRUE(page_matches(rt::snapshot(), c.left, c.top, c.picture, white));
}

const float huge = 1e30f;
const float inf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Lines, LineBox,
    ::testing::Values(
        LineCase{"shallow", 0, 0, 5, 2, KIND_LINE, 0, 0, {"##....", "..##..", "....##", "......"}},
        // y = i / 4: the half at x = 2 goes away from zero, down.
        LineCase{"tie", 0, 0, 4, 1, KIND_LINE, 0, 0, {"##...", "..###", "....."}},
        LineCase{"tie_backwards", 4, 1, 0, 0, KIND_LINE, 0, 0, {"##...", "..###", "....."}},
        LineCase{"steep", 0, 0, 1, 3, KIND_LINE, 0, 0, {"#.", "#.", ".#", ".#", ".."}},
        // Right to left off the left edge.
        LineCase{"leftwards_clipped", 4, 0, -4, 2, KIND_LINE, 0, 0, {"...##", "###..", "....."}},
        // y = -1 + i / 4: the half at x = 2 is -0.5, away from zero is -1, off the page.
        LineCase{"negative_tie_above_top", 0, -1, 4, 0, KIND_LINE, 0, 0, {"...##", "....."}},
        // End points round to even: 0.5 -> 0, 2.5 -> 2, 1.5 -> 2, 3.5 -> 4.
        LineCase{"points_to_even", 0.5f, 0.5f, 2.5f, 0.5f, KIND_LINE, 0, 0, {"###.", "...."}},
        LineCase{"points_to_even_up", 1.5f, 1.5f, 3.5f, 1.5f, KIND_LINE, 0, 0, {".....", ".....", "..###", "....."}},
        LineCase{"box", 1, 1, 4, 3, KIND_BOX, 0, 0, {"......", ".####.", ".#..#.", ".####.", "......"}},
        LineCase{"box_reversed", 4, 3, 1, 1, KIND_BOX, 0, 0, {"......", ".####.", ".#..#.", ".####.", "......"}},
        LineCase{"filled", 1, 1, 4, 3, KIND_FILLED_BOX, 0, 0, {"......", ".####.", ".####.", ".####.", "......"}},
        LineCase{"filled_reversed", 4, 1, 1, 3, KIND_FILLED_BOX, 0, 0, {"......", ".####.", ".####.", ".####.", "......"}},
        LineCase{"filled_past_corner", 317, 198, 330, 250, KIND_FILLED_BOX, 316, 196, {"....", "....", ".###", ".###"}},
        LineCase{"box_past_corner", 317, 198, 330, 250, KIND_BOX, 316, 196, {"....", "....", ".###", ".#.."}},
        // Far beyond the page: saturated, and only the page's pixels visited.
        LineCase{"huge_horizontal", -huge, 5, huge, 5, KIND_LINE, 0, 4,
                 {std::string(320, '.'), std::string(320, '#'), std::string(320, '.')}},
        LineCase{"infinite_horizontal", inf, 7, -inf, 7, KIND_LINE, 0, 7, {std::string(320, '#')}},
        LineCase{"huge_diagonal_top", -1e9f, -1e9f, 1e9f, 1e9f, KIND_LINE, 0, 0, {"#..", ".#.", "..#"}},
        LineCase{"huge_diagonal_bottom", -1e9f, -1e9f, 1e9f, 1e9f, KIND_LINE, 197, 197, {"#..", ".#.", "..#"}}),
    [](const ::testing::TestParamInfo<LineCase>& param) { return param.param.name; });

TEST_F(FreshRuntime, LineColourIsMaskedInModeOne) {
    set_mode(1);
    draw_line_box(0, 0, 3, 0, 6, KIND_LINE, 0, LINE_ABSOLUTE_WITH_COLOUR);
    draw_line_box(0, 1, 3, 1, 7, KIND_FILLED_BOX, 0, LINE_ABSOLUTE_WITH_COLOUR);
    EXPECT_TRUE(page_matches(rt::snapshot(), 0, 0, {"2222.", "3333.", "....."},
                             {{'2', 2}, {'3', 3}, {'.', 0}}));
}

TEST_F(FreshRuntime, LineStartsAtTheCursorAndLeavesItAtTheSecondPoint) {
    set_mode(13);
    draw_line_box(10, 20, 30.25f, 40.75f, 9, KIND_LINE, 0, LINE_ABSOLUTE_WITH_COLOUR);
    auto page = rt::snapshot();
    EXPECT_EQ(page.cursor_x, 30.25f);
    EXPECT_EQ(page.cursor_y, 40.75f);
    // No first point, second point relative, no colour: from the cursor
    // (30, 41 when rounded) two pixels right, in the foreground 15.
    draw_line_box(0, 0, 2, 0, 0, KIND_LINE, 0, LINE_SECOND_POINT_RELATIVE);
    page = rt::snapshot();
    EXPECT_TRUE(page_matches(page, 29, 41, {".###."}, white));
    EXPECT_EQ(page.cursor_x, 32.25f);
}

TEST_F(FreshRuntime, PixelsRoundToEvenAndSkipOffPagePoints) {
    set_mode(13);
    draw_pixel(0.5f, 0.5f, 15, PIXEL_COLOUR_GIVEN);  // (0, 0)
    draw_pixel(1.5f, 0.5f, 15, PIXEL_COLOUR_GIVEN);  // (2, 0)
    draw_pixel(2.5f, 1.5f, 15, PIXEL_COLOUR_GIVEN);  // (2, 2)
    draw_pixel(1, 1, 0, PIXEL_RELATIVE);             // (3.5, 2.5) -> (4, 2) in the foreground
    draw_pixel(-3.25f, 500.5f, 15, PIXEL_COLOUR_GIVEN);
    const auto page = rt::snapshot();
    EXPECT_TRUE(page_matches(page, 0, 0, {"#.#..", ".....", "..#.#", "....."}, white));
    EXPECT_EQ(page.cursor_x, -3.25f);
    EXPECT_EQ(page.cursor_y, 500.5f);
    EXPECT_EQ(pending_error.load(), 0);
}

TEST_F(FreshRuntime, DrawingOnTheTextScreenRaisesFiveAndDrawsNothing) {
    draw_line_box(0, 0, 10, 10, 7, KIND_FILLED_BOX, 0, LINE_ABSOLUTE_WITH_COLOUR);
    EXPECT_EQ(pending_error.load(), ERROR_ILLEGAL_FUNCTION_CALL);
    pending_error.store(0);
    draw_pixel(1, 1, 7, PIXEL_COLOUR_GIVEN);
    EXPECT_EQ(pending_error.load(), ERROR_ILLEGAL_FUNCTION_CALL);
    const auto page = rt::snapshot();
    EXPECT_TRUE(page_matches(page, 0, 0, Picture(12, std::string(12, '.')), white));
}

TEST_F(FreshRuntime, PixelDoesNothingWhileAnErrorIsPending) {
    set_mode(13);
    rt_raise_error(ERROR_SUBSCRIPT_OUT_OF_RANGE);
    draw_pixel(1, 1, 15, PIXEL_COLOUR_GIVEN);
    const auto page = rt::snapshot();
    EXPECT_EQ(page.pixel(1, 1), 0);
    EXPECT_EQ(page.cursor_x, 160.0f);
}

}  // namespace
