// text_tests.cpp: printing into the 40 x 25 grid: glyphs, wrapping, the
// pending wrap, line ends, scrolling and the cursor rules.
#include "tests/screen/screen_fixture.h"

namespace {

using test_support::Legend;
using test_support::page_matches;
using test_support::Picture;

const Picture letter_a = {"..##....", ".####...", "##..##..", "##..##..",
                          "######..", "##..##..", "##..##..", "........"};
const Picture blank_cell(8, std::string(8, '.'));
const Legend ink{{'#', 3}, {'.', 0}};

// The top-left pixel of a text cell.
int cell_x(int column) { return (column - 1) * 8; }
int cell_y(int row) { return (row - 1) * 8; }

struct ModeColours {
    int mode;
    int foreground;
};
void PrintTo(const ModeColours& c, std::ostream* out) { *out << "mode " << c.mode; }

class GlyphColours : public FreshRuntime, public ::testing::WithParamInterface<ModeColours> {};

TEST_P(GlyphColours, PrintsAnOpaqueCellInTheModesColours) {
    const ModeColours& c = GetParam();
    if (c.mode != 0) set_mode(c.mode);
    draw_line_box(0, 0, 319, 199, 1, KIND_FILLED_BOX, 0, LINE_ABSOLUTE_WITH_COLOUR);  // refused on mode 0
    pending_error.store(0);
    text_print("A", 0);
    const auto page = rt::snapshot();
    EXPECT_TRUE(page_matches(page, 0, 0, letter_a, {{'#', c.foreground}, {'.', 0}}));
    EXPECT_EQ(page.text_column, 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, GlyphColours,
                         ::testing::Values(ModeColours{0, 7}, ModeColours{1, 3}, ModeColours{13, 15}));

class Text : public FreshRuntime {
protected:
    void SetUp() override {
        FreshRuntime::SetUp();
        set_mode(1);
    }
    static void expect_cursor(int row, int column, bool pending_wrap) {
        const auto page = rt::snapshot();
        EXPECT_EQ(page.text_row, row);
        EXPECT_EQ(page.text_column, column);
        EXPECT_EQ(page.pending_wrap, pending_wrap);
    }
};

TEST_F(Text, LastColumnWrapsOnlyWhenMoreFollows) {
    locate(1, 39);
    text_print("AA", 0);
    expect_cursor(1, 40, true);
    auto page = rt::snapshot();
    EXPECT_TRUE(page_matches(page, cell_x(39), 0, letter_a, ink));
    EXPECT_TRUE(page_matches(page, cell_x(40), 0, letter_a, ink));
    EXPECT_TRUE(page_matches(page, 0, cell_y(2), blank_cell, ink));

    // The next non-empty print first moves to a new row.
    text_print("A", 0);
    expect_cursor(2, 2, false);
    EXPECT_TRUE(page_matches(rt::snapshot(), 0, cell_y(2), letter_a, ink));

    // More bytes after column 40 go on in column 1.
    locate(3, 40);
    text_print("AA", 0);
    expect_cursor(4, 2, false);
    EXPECT_TRUE(page_matches(rt::snapshot(), 0, cell_y(4), letter_a, ink));
}

TEST_F(Text, LineEndMovesExactlyOneRow) {
    locate(1, 40);
    text_print("A", 1);  // fills column 40: one move, not two
    expect_cursor(2, 1, false);

    locate(5, 40);
    text_print("A", 0);
    text_print("", 1);  // ends the pending wrap: one row
    expect_cursor(6, 1, false);

    text_print("", 0);  // an empty print without line end changes nothing
    expect_cursor(6, 1, false);

    locate(7, 40);
    text_print("A", 0);
    text_print("A", 1);  // wraps first, then ends its line
    expect_cursor(9, 1, false);
}

TEST_F(Text, MovingBelowRow24ScrollsTheTextViewOnly) {
    text_print("A", 0);  // row 1: scrolls out
    locate(2, 3);
    text_print("A", 0);  // row 2: scrolls to row 1
    locate(25, 1);
    text_print("A", 0);  // row 25: below the text view, stays
    locate(24, 1);
    text_print("A", 1);
    expect_cursor(24, 1, false);

    const auto page = rt::snapshot();
    EXPECT_TRUE(page_matches(page, cell_x(1), cell_y(1), blank_cell, ink));
    EXPECT_TRUE(page_matches(page, cell_x(3), cell_y(1), letter_a, ink));
    EXPECT_TRUE(page_matches(page, cell_x(3), cell_y(2), blank_cell, ink));
    EXPECT_TRUE(page_matches(page, cell_x(1), cell_y(23), letter_a, ink));
    EXPECT_TRUE(page_matches(page, cell_x(1), cell_y(24), blank_cell, ink));
    EXPECT_TRUE(page_matches(page, cell_x(1), cell_y(25), letter_a, ink));

    // A full last column on row 24 scrolls once too.
    locate(24, 40);
    text_print("AA", 0);
    expect_cursor(24, 2, false);
    const auto scrolled = rt::snapshot();
    EXPECT_TRUE(page_matches(scrolled, cell_x(40), cell_y(23), letter_a, ink));
    EXPECT_TRUE(page_matches(scrolled, cell_x(1), cell_y(24), letter_a, ink));
    EXPECT_TRUE(page_matches(scrolled, cell_x(1), cell_y(22), letter_a, ink));
}

TEST_F(Text, MakeFitMovesOnlyStringsThatWouldRunPastColumn40) {
    struct Case {
        int column;
        std::string text;
        int row_after, column_after;
    };
    const Case cases[] = {{38, "ABC", 3, 38}, {38, "ABCD", 4, 1}, {1, std::string(50, 'x'), 3, 1}};
    for (const Case& c : cases) {
        locate(3, c.column);
        text_make_fit(c.text);
        expect_cursor(c.row_after, c.column_after, false);
    }
    locate(3, 40);
    text_print("A", 0);
    text_make_fit("ABCD");  // a pending wrap already moves the next print
    expect_cursor(3, 40, true);
}

TEST_F(Text, ControlCodesMoveTheCursor) {
    struct Case {
        const char* text;
        int row, column;
        int from_row = 5;
    };
    const Case cases[] = {{"\a", 5, 5},      {"\t", 5, 9},      {"\r", 6, 1},      {"\n", 6, 1},
                          {"\v", 1, 1},      {"\x1c", 5, 6},    {"\x1d", 5, 4},    {"\x1e", 4, 5},
                          {"\x1f", 6, 5},    {"AB\tC", 5, 10},  {"\x1e", 1, 5, 1}, {"\x1e", 24, 5, 25},
                          {"\x1f", 24, 5, 24}, {"\x1f", 25, 5, 25}};
    for (const Case& c : cases) {
        locate(c.from_row, 5);
        text_print(c.text, 0);
        SCOPED_TRACE(::testing::Message() << "code " << int(c.text[0]) << " from row " << c.from_row);
        expect_cursor(c.row, c.column, false);
    }
    EXPECT_TRUE(page_matches(rt::snapshot(), cell_x(7), cell_y(5), blank_cell, ink));  // a tab draws nothing
}

TEST_F(Text, LocateRefusesCellsOffTheGridAndKeepsTheCursor) {
    locate(25, 40);
    expect_cursor(25, 40, false);
    for (const auto& [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 41}}) {
        locate(row, column);
        EXPECT_EQ(pending_error.exchange(0), ERROR_ILLEGAL_FUNCTION_CALL) << row << ", " << column;
        expect_cursor(25, 40, false);
    }
    text_locate(3, 0, 0, 0, 0, LOCATE_ROW_GIVEN);  // the column stays
    expect_cursor(3, 40, false);
}

TEST_F(Text, NothingHappensWhileAnErrorIsPending) {
    rt_raise_error(ERROR_SUBSCRIPT_OUT_OF_RANGE);
    text_print("A", 1);
    locate(10, 10);
    screen_clear(0, 0, 0);
    expect_cursor(1, 1, false);
    EXPECT_TRUE(page_matches(rt::snapshot(), 0, 0, blank_cell, ink));
}

TEST_F(Text, ClearFillsWithTheBackgroundAndHomesBothCursors) {
    draw_line_box(0, 0, 319, 199, 2, KIND_FILLED_BOX, 0, LINE_ABSOLUTE_WITH_COLOUR);
    locate(4, 40);
    text_print("A", 0);
    screen_clear(0, 0, 0);
    const auto page = rt::snapshot();
    EXPECT_TRUE(page_matches(page, 0, 0, {std::string(320, '.')}, ink));
    EXPECT_TRUE(page_matches(page, 0, 199, {std::string(320, '.')}, ink));
    expect_cursor(1, 1, false);
    EXPECT_EQ(page.cursor_x, 160.0f);
    EXPECT_EQ(page.cursor_y, 100.0f);

    screen_clear(0, 4, CLEAR_COLOUR_GIVEN);  // mode 1 has colours 0 to 3
    EXPECT_EQ(pending_error.exchange(0), ERROR_ILLEGAL_FUNCTION_CALL);
    screen_clear(3, 0, CLEAR_MODE_GIVEN);
    EXPECT_EQ(pending_error.exchange(0), ERROR_ILLEGAL_FUNCTION_CALL);
}

}  // namespace
