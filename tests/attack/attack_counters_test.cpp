// attack_counters_test.cpp: every attack counter on all 64 squares of a grid
// of arbitrary values, against a slow reference that walks moves and lines
// with bounds checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "attack/attack_counters.h"
#include "common/program_state.h"
#include "screen/runtime_control.h"

namespace {

struct offset {
    int column;
    int row;
};

constexpr offset UP_LEFT{-1, -1}, LEFT{-1, 0}, DOWN_LEFT{-1, +1}, DOWN{0, +1}, DOWN_RIGHT{+1, +1},
    RIGHT{+1, 0}, UP_RIGHT{+1, -1}, UP{0, -1};
// Counter-clockwise as the board is drawn; the order lines are stepped in.
const std::vector<offset> ROTATION{UP_LEFT, LEFT, DOWN_LEFT, DOWN, DOWN_RIGHT, RIGHT, UP_RIGHT, UP};
const std::vector<offset> DIAGONALS{UP_LEFT, DOWN_LEFT, DOWN_RIGHT, UP_RIGHT};
const std::vector<offset> STRAIGHTS{LEFT, DOWN, RIGHT, UP};
const std::vector<offset> KNIGHT_JUMPS{{-2, -1}, {-1, -2}, {+1, -2}, {+2, -1},
                                       {+2, +1}, {+1, +2}, {-1, +2}, {-2, +1}};

struct counter_under_test {
    const char* name;
    piece_kind piece;
    void (*count)();
    const std::vector<offset>* steps;
    bool slides;                   // lines to the edge rather than single moves
    bool ray_step_left_at_length;  // ray_step ends as the length of the last line stepped
    int total;                     // increments summed over the 64 squares
    std::array<int, 4> per_ring;   // squares counted from the border ring inwards; 0: not fixed
};

const counter_under_test COUNTERS[] = {
    {"King", KING, count_king_attacks, &ROTATION, false, false, 420, {}},
    {"Queen", QUEEN, count_queen_attacks, &ROTATION, true, false, 1456, {21, 23, 25, 27}},
    {"Bishop", BISHOP, count_bishop_attacks, &DIAGONALS, true, true, 560, {7, 9, 11, 13}},
    {"Knight", KNIGHT, count_knight_attacks, &KNIGHT_JUMPS, false, false, 336, {}},
    {"Rook", ROOK, count_rook_attacks, &STRAIGHTS, true, true, 896, {14, 14, 14, 14}},
};

using gains = std::array<std::array<int, 9>, 9>;  // [column][row], like board_grid

bool on_board(int column, int row) { return column >= 1 && column <= 8 && row >= 1 && row <= 8; }

int line_length(int column, int row, offset line) {
    int k = 0;
    while (on_board(column + (k + 1) * line.column, row + (k + 1) * line.row)) ++k;
    return k;
}

gains reference_gains(const counter_under_test& t, int column, int row) {
    gains g{};
    for (const offset s : *t.steps) {
        for (int k = 1; on_board(column + k * s.column, row + k * s.row); ++k) {
            g[static_cast<std::size_t>(column + k * s.column)][static_cast<std::size_t>(row + k * s.row)] += 1;
            if (!t.slides) break;
        }
    }
    return g;
}

// Lines run in the rotation, starting after those the edge cuts off (at
// up-left in the interior); ray_step keeps the length of the last one.
int reference_last_line_length(const counter_under_test& t, int column, int row) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < 8; ++i)
        if (line_length(column, row, ROTATION[i]) == 0 && line_length(column, row, ROTATION[(i + 1) % 8]) > 0)
            start = (i + 1) % 8;
    int last = -1;
    for (std::size_t i = 0; i < 8; ++i) {
        const offset line = ROTATION[(start + i) % 8];
        for (const offset own : *t.steps)
            if (own.column == line.column && own.row == line.row && line_length(column, row, line) > 0)
                last = line_length(column, row, line);
    }
    return last;
}

std::string square_name(int column, int row) {
    std::ostringstream out;
    out << static_cast<char>('A' + column - 1) << 9 - row << " (column " << column << ", row " << row << ")";
    return out.str();
}

char gain_digit(int gain) { return gain >= 0 && gain <= 9 ? static_cast<char>('0' + gain) : '*'; }

// Side by side, rows from the top, row 0 and column 0 included.
std::string board_picture(const gains& expected, const gains& got) {
    std::ostringstream out;
    out << "gain of each element, rows from the top (* = below 0 or above 9)\n     expected       got\n     0ABCDEFGH      0ABCDEFGH\n";
    for (std::size_t row = 0; row < 9; ++row) {
        out << "   " << row << ' ';
        for (std::size_t column = 0; column < 9; ++column) out << gain_digit(expected[column][row]);
        out << "    " << row << ' ';
        for (std::size_t column = 0; column < 9; ++column) out << gain_digit(got[column][row]);
        out << '\n';
    }
    return out.str();
}

std::int16_t arbitrary(std::minstd_rand& random) {
    return static_cast<std::int16_t>(std::uniform_int_distribution<int>(-30000, 30000)(random));
}

void fill_arbitrarily(std::minstd_rand& random) {
    for (auto& column : attack_counts)
        for (auto& element : column) element = arbitrary(random);
    for (auto& column : square_codes)
        for (auto& element : column) element = arbitrary(random);
    vars.adapter_group = arbitrary(random);
    vars.origin_x = arbitrary(random);
    vars.origin_y = arbitrary(random);
    vars.selected_piece = arbitrary(random);
    vars.glyph_colour = arbitrary(random);
    vars.board_colour = arbitrary(random);
    vars.grid_colour = arbitrary(random);
    vars.alternate_square_colour = arbitrary(random);
    vars.frame_colour = arbitrary(random);
    for (hidden_square& h : vars.hidden) h = {arbitrary(random), arbitrary(random)};
    vars.outer_index = arbitrary(random);
    vars.inner_index = arbitrary(random);
    vars.running_counter = arbitrary(random);
    vars.ray_step = arbitrary(random);
}

int error_boxes = 0;

class AttackCounters : public ::testing::Test {
protected:
    void SetUp() override {
        rt::reset(rt::Options{});
        reset_program_state();
        error_boxes = 0;
        rt::set_message_boxes({[](const std::string&, const std::string&) { return ++error_boxes, true; },
                               [](const std::string&, const std::string&) { ++error_boxes; }});
    }

    // No index error may be raised, nor reported (which would clear it).
    static void expect_no_error() {
        EXPECT_EQ(pending_error.load(), 0);
        EXPECT_EQ(error_boxes, 0);
    }
};

TEST_F(AttackCounters, EachCounterAddsOneOnExactlyTheAttackedSquaresOfEverySquare) {
    for (const counter_under_test& t : COUNTERS) {
        SCOPED_TRACE(t.name);
        int total = 0;
        for (int column = 1; column <= 8; ++column) {
            for (int row = 1; row <= 8; ++row) {
                std::minstd_rand random(static_cast<std::uint32_t>(100 * t.piece + 10 * column + row));
                fill_arbitrarily(random);
                hidden_column(t.piece) = static_cast<std::int16_t>(column);
                hidden_row(t.piece) = static_cast<std::int16_t>(row);
                const board_grid counts_before = attack_counts;
                const board_grid codes_before = square_codes;
                const program_variables vars_before = vars;

                t.count();

                gains got{};
                int counted = 0;
                for (std::size_t c = 0; c < 9; ++c)
                    for (std::size_t r = 0; r < 9; ++r) {
                        got[c][r] = attack_counts[c][r] - counts_before[c][r];
                        counted += got[c][r];
                    }
                const gains expected = reference_gains(t, column, row);
                const std::string where = std::string(t.name) + " on " + square_name(column, row);
                if (got != expected) ADD_FAILURE() << where << '\n' << board_picture(expected, got);
                EXPECT_EQ(square_codes, codes_before) << where;
                program_variables vars_expected = vars_before;
                if (t.slides) vars_expected.ray_step = vars.ray_step;
                EXPECT_EQ(vars, vars_expected) << where << ": a program variable changed";
                if (t.ray_step_left_at_length) {
                    EXPECT_EQ(vars.ray_step, reference_last_line_length(t, column, row)) << where;
                }
                if (t.per_ring[0] != 0) {
                    const int ring = std::min({column - 1, 8 - column, row - 1, 8 - row});
                    EXPECT_EQ(counted, t.per_ring[static_cast<std::size_t>(ring)]) << where;
                }
                expect_no_error();
                if (HasFailure()) return;
                total += counted;
            }
        }
        EXPECT_EQ(total, t.total);
    }
}

TEST_F(AttackCounters, LineCountersLeaveRayStepAtTheLengthOfTheLastLine) {
    struct ray_case {
        piece_kind piece;
        void (*count)();
        int column;
        int row;
        int ray_step;
    };
    const ray_case cases[] = {
        {BISHOP, count_bishop_attacks, 1, 1, 7},  // A8
        {BISHOP, count_bishop_attacks, 4, 5, 4},  // D4
        {BISHOP, count_bishop_attacks, 8, 4, 4},  // H5
        {ROOK, count_rook_attacks, 1, 8, 7},      // A1
        {ROOK, count_rook_attacks, 4, 5, 4},      // D4
        {ROOK, count_rook_attacks, 4, 1, 4},      // D8
    };
    for (const ray_case& c : cases) {
        for (const std::int16_t at_entry : {std::int16_t{0}, std::int16_t{-32768}, std::int16_t{32767}}) {
            reset_program_state();
            vars.ray_step = at_entry;
            hidden_column(c.piece) = static_cast<std::int16_t>(c.column);
            hidden_row(c.piece) = static_cast<std::int16_t>(c.row);
            c.count();
            EXPECT_EQ(vars.ray_step, c.ray_step) << "piece " << c.piece << " on " << square_name(c.column, c.row)
                                                 << ", ray_step " << at_entry << " at entry";
        }
    }
    expect_no_error();
}

// The callers keep every hidden square on the board; a square off it
// matches no case, so nothing is written outside the grid.
TEST_F(AttackCounters, SquareOffTheBoardChangesNothing) {
    const offset off_board[] = {{0, 5}, {9, 5}, {5, 0}, {5, 9}, {0, 0}, {-1, 9}};
    for (const counter_under_test& t : COUNTERS) {
        for (const offset square : off_board) {
            std::minstd_rand random(7);
            fill_arbitrarily(random);
            hidden_column(t.piece) = static_cast<std::int16_t>(square.column);
            hidden_row(t.piece) = static_cast<std::int16_t>(square.row);
            const board_grid counts_before = attack_counts;
            const program_variables vars_before = vars;
            t.count();
            EXPECT_EQ(attack_counts, counts_before) << t.name << " at " << square.column << ", " << square.row;
            EXPECT_EQ(vars, vars_before) << t.name << " at " << square.column << ", " << square.row;
        }
    }
    expect_no_error();
}

}  // namespace
