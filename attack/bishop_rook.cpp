// bishop_rook.cpp: the Bishop and Rook attack counters, which add 1 along
// their diagonals or their column and row up to the board edge.
#include "attack/attack_counters.h"
#include "attack/board_cases.h"
#include "common/program_state.h"

void count_bishop_attacks() {
    using namespace attack;
    if (const square_case* c = find_case(NINE_CASES, BISHOP)) step_lines(BISHOP, c->steps, line_shape::diagonal);
}

void count_rook_attacks() {
    using namespace attack;
    if (const square_case* c = find_case(NINE_CASES, ROOK)) step_lines(ROOK, c->steps, line_shape::straight);
}
