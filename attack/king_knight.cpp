// king_knight.cpp: the King and Knight attack counters, which add 1 at each
// square one move away from their piece.
#include <array>

#include "attack/attack_counters.h"
#include "attack/board_cases.h"
#include "common/program_state.h"

namespace {

using namespace attack;

// The Knight's classes of a column or a row.
constexpr axis_class ONE = equal_to(1);
constexpr axis_class TWO = equal_to(2);
constexpr axis_class MIDDLE = above_up_to(2, 6);  // 3 to 6
constexpr axis_class SEVEN = equal_to(7);
constexpr axis_class EIGHT = equal_to(8);

constexpr bool stays_on_board(axis_class axis, std::int16_t by) {
    return axis.smallest() + by >= 1 && axis.largest() + by <= 8;
}

// The moves that stay on the board from every square of the case, in the
// Knight's cyclic order, starting with the first one after those that the
// edge cuts off (the interior keeps them all and starts at the first).
constexpr step_list knight_moves_from(axis_class column, axis_class row) {
    std::array<bool, 8> made{};
    for (std::size_t i = 0; i < 8; ++i)
        made[i] = stays_on_board(column, KNIGHT_MOVES[i].column) && stays_on_board(row, KNIGHT_MOVES[i].row);
    std::size_t first = 0;
    for (std::size_t i = 0; i < 8; ++i)
        if (!made[i] && made[(i + 1) % 8]) first = (i + 1) % 8;
    step_list moves;
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t m = (first + i) % 8;
        if (made[m]) moves.items[moves.count++] = KNIGHT_MOVES[m];
    }
    return moves;
}

constexpr square_case knight_case(axis_class column, axis_class row) {
    return {column, row, knight_moves_from(column, row)};
}

// The interior first, then the outer ring clockwise from corner A8, then the
// second ring clockwise from B7.
constexpr std::array<square_case, 25> KNIGHT_CASES{{
    knight_case(MIDDLE, MIDDLE),
    // outer ring
    knight_case(ONE, ONE),        // A8
    knight_case(TWO, ONE),        // B8
    knight_case(MIDDLE, ONE),     // C8 to F8
    knight_case(SEVEN, ONE),      // G8
    knight_case(EIGHT, ONE),      // H8
    knight_case(EIGHT, TWO),      // H7
    knight_case(EIGHT, MIDDLE),   // H6 to H3
    knight_case(EIGHT, SEVEN),    // H2
    knight_case(EIGHT, EIGHT),    // H1
    knight_case(SEVEN, EIGHT),    // G1
    knight_case(MIDDLE, EIGHT),   // F1 to C1
    knight_case(TWO, EIGHT),      // B1
    knight_case(ONE, EIGHT),      // A1
    knight_case(ONE, SEVEN),      // A2
    knight_case(ONE, MIDDLE),     // A3 to A6
    knight_case(ONE, TWO),        // A7
    // second ring
    knight_case(TWO, TWO),        // B7
    knight_case(MIDDLE, TWO),     // C7 to F7
    knight_case(SEVEN, TWO),      // G7
    knight_case(SEVEN, MIDDLE),   // G6 to G3
    knight_case(SEVEN, SEVEN),    // G2
    knight_case(MIDDLE, SEVEN),   // F2 to C2
    knight_case(TWO, SEVEN),      // B2
    knight_case(TWO, MIDDLE),     // B3 to B6
}};

constexpr std::size_t move_total(std::span<const square_case> cases) {
    std::size_t total = 0;
    for (const square_case& c : cases) total += c.steps.count;
    return total;
}
static_assert(move_total(KNIGHT_CASES) == 96);

}  // namespace

void count_king_attacks() {
    if (const square_case* c = find_case(NINE_CASES, KING)) make_moves(KING, c->steps);
}

void count_knight_attacks() {
    if (const square_case* c = find_case(KNIGHT_CASES, KNIGHT)) make_moves(KNIGHT, c->steps);
}
