// drawing_tests.cpp: lines, boxes and pixels as pixels on the page.
#include <cstddef>
#include <limits>
#include <sstream>
#include <tuple>

#include "screen/runtime_internal.h"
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

// ---- the edges of the page ----

// A write past the page's last pixel lands on what follows the pixels in the
// page, its palette (over three rows' worth of bytes): a palette that stays as
// it was shows that nothing went past.
static_assert(offsetof(rt::detail::Page, palette) == offsetof(rt::detail::Page, pixels) + rt::PAGE_BYTES);

constexpr int KIND_PIXEL = -1;  // draw_pixel at the first point

struct EdgeCase {
    const char* name;
    int kind;  // of draw_line_box, or KIND_PIXEL
    float x1, y1, x2, y2;
    int left, top;    // where the picture lies on the page
    Picture picture;  // the page there afterwards; every other pixel stays as it was
};
void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

// Every pixel outside the picture's rectangle as it was; names the first that
// are not, and writes the page as an image.
::testing::AssertionResult unchanged_outside(const rt::PageSnapshot& before, const rt::PageSnapshot& after,
                                             int left, int top, const Picture& picture) {
    const int right = left + static_cast<int>(picture.front().size());
    const int bottom = top + static_cast<int>(picture.size());
    std::ostringstream diffs;
    int changed = 0;
    for (int y = 0; y < rt::PAGE_HEIGHT; ++y) {
        for (int x = 0; x < rt::PAGE_WIDTH; ++x) {
            if (x >= left && x < right && y >= top && y < bottom) continue;
            if (after.pixel(x, y) == before.pixel(x, y)) continue;
            if (++changed <= 10)
                diffs << "\n  (" << x << ", " << y << "): was " << int{before.pixel(x, y)} << ", now "
                      << int{after.pixel(x, y)};
        }
    }
    if (changed == 0) return ::testing::AssertionSuccess();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path =
        test_support::failure_image_path(std::string(info->test_suite_name()) + "." + info->name());
    test_support::write_page_image(after, path);
    return ::testing::AssertionFailure() << changed << " pixel(s) changed outside the picture at (" << left << ", "
                                         << top << ")" << diffs.str() << "\n  page written to " << path;
}

class PageEdge : public FreshRuntime, public ::testing::WithParamInterface<std::tuple<EdgeCase, int>> {};

TEST_P(PageEdge, DrawsOnlyWhatLiesOnThePage) {
    const auto& [c, mode] = GetParam();
    set_mode(mode);
    const int colour = mode == 1 ? 3 : 15;
    const auto before = rt::snapshot();
    if (c.kind == KIND_PIXEL)
        draw_pixel(c.x1, c.y1, colour, PIXEL_COLOUR_GIVEN);
    else
        draw_line_box(c.x1, c.y1, c.x2, c.y2, colour, c.kind, 0, LINE_ABSOLUTE_WITH_COLOUR);
    const auto after = rt::snapshot();
    EXPECT_EQ(pending_error.load(), 0);
    EXPECT_TRUE(page_matches(after, c.left, c.top, c.picture, {{'#', colour}, {'.', 0}}));
    // Column 0 of the next row above all: where x = 320 would land.
    EXPECT_TRUE(unchanged_outside(before, after, c.left, c.top, c.picture));
    for (std::size_t i = 0; i < before.palette.size(); ++i)
        EXPECT_EQ(after.palette[i], before.palette[i]) << "palette entry " << i << ": written past the page";
}

INSTANTIATE_TEST_SUITE_P(
    Edges, PageEdge,
    ::testing::Combine(
        ::testing::Values(
            // 319.5 rounds to even: 320, one beyond the last column.
            EdgeCase{"pixel_right_of_row_10", KIND_PIXEL, 319.5f, 10, 0, 0, 316, 9, {"....", "....", "...."}},
            EdgeCase{"pixel_right_of_last_row", KIND_PIXEL, 320, 199, 0, 0, 316, 197, {"....", "....", "...."}},
            EdgeCase{"pixel_below_last_row", KIND_PIXEL, 5, 200, 0, 0, 3, 197, {".....", ".....", "....."}},
            EdgeCase{"filled_box_over_corner", KIND_FILLED_BOX, 300, 195, 330, 205, 298, 193,
                     {"......................",
                      "......................",
                      "..####################",
                      "..####################",
                      "..####################",
                      "..####################",
                      "..####################"}},
            EdgeCase{"box_over_corner", KIND_BOX, 300, 195, 330, 205, 298, 193,
                     {"......................",
                      "......................",
                      "..####################",
                      "..#...................",
                      "..#...................",
                      "..#...................",
                      "..#..................."}},
            EdgeCase{"line_along_last_row", KIND_LINE, 300, 199, 340, 199, 298, 197,
                     {"......................",
                      "......................",
                      "..####################"}}),
        ::testing::Values(1, 13)),
    [](const ::testing::TestParamInfo<std::tuple<EdgeCase, int>>& param) {
        return std::string(std::get<0>(param.param).name) + "_mode_" + std::to_string(std::get<1>(param.param));
    });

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
