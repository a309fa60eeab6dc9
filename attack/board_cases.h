// board_cases.h: the case analysis the attack counters share: the class of
// square a piece stands on, the moves or lines that stay on the board from
// there, and the small routines that walk them.
//
// No counter tests a bound per move: each first finds the case its piece's
// square falls in, then makes exactly the moves (or steps exactly the lines)
// that the case lists, all of which stay on the board from every square of
// the case.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace attack {

// A move or the direction of a line; a negative row runs up, towards row 1.
struct board_step {
    std::int16_t column;
    std::int16_t row;
};

// The one counter-clockwise rotation (as the board is drawn) that the King,
// Queen, Bishop and Rook follow.
inline constexpr board_step UP_LEFT{-1, -1};
inline constexpr board_step LEFT{-1, 0};
inline constexpr board_step DOWN_LEFT{-1, +1};
inline constexpr board_step DOWN{0, +1};
inline constexpr board_step DOWN_RIGHT{+1, +1};
inline constexpr board_step RIGHT{+1, 0};
inline constexpr board_step UP_RIGHT{+1, -1};
inline constexpr board_step UP{0, -1};

// The Knight's moves, clockwise from two left and one up.
inline constexpr std::array<board_step, 8> KNIGHT_MOVES{{
    {-2, -1}, {-1, -2}, {+1, -2}, {+2, -1}, {+2, +1}, {+1, +2}, {-1, +2}, {-2, +1},
}};

// The class of one coordinate: a single value, or the range "greater than
// low and at most high".
struct axis_class {
    bool is_range;
    std::int16_t low;
    std::int16_t high;

    constexpr bool holds(std::int16_t value) const {
        return is_range ? value > low && value <= high : value == low;
    }
    constexpr std::int16_t smallest() const { return is_range ? static_cast<std::int16_t>(low + 1) : low; }
    constexpr std::int16_t largest() const { return high; }
};

constexpr axis_class equal_to(std::int16_t value) { return {false, value, value}; }
constexpr axis_class above_up_to(std::int16_t low, std::int16_t high) { return {true, low, high}; }

// Up to eight moves or lines, in the order they are made.
struct step_list {
    std::array<board_step, 8> items{};
    std::size_t count = 0;

    constexpr step_list() = default;
    constexpr step_list(std::initializer_list<board_step> steps) {
        for (const board_step s : steps) items[count++] = s;
    }
    constexpr const board_step* begin() const { return items.data(); }
    constexpr const board_step* end() const { return items.data() + count; }
};

// A case holds when both its column test and its row test hold.
struct square_case {
    axis_class column;
    axis_class row;
    step_list steps;
};

// The nine cases of the King, Queen, Bishop and Rook, in the order they are
// tested, each with the King's moves, which are also the Queen's lines. The
// Bishop and the Rook step the diagonal or the straight ones among them, in
// the same order.
extern const std::array<square_case, 9> NINE_CASES;

// The case that the hidden square of the piece falls in, after passing the
// check point of the test that held; none for a square off the board.
const square_case* find_case(std::span<const square_case> cases, int piece);

// One increment for each listed move from the piece's square.
void make_moves(int piece, const step_list& moves);

enum class line_shape { any, diagonal, straight };

// Steps each listed line of the given shape from the piece's square to the
// board edge, adding 1 on every square of it.
void step_lines(int piece, const step_list& lines, line_shape shape);

}  // namespace attack
