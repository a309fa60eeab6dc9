// queen.cpp: the Queen attack counter, which adds 1 along all eight of its
// lines up to the board edge.
#include "attack/attack_counters.h"
#include "attack/board_cases.h"
#include "common/program_state.h"

void count_queen_attacks() {
    using namespace attack;
    if (const square_case* c = find_case(NINE_CASES, QUEEN)) step_lines(QUEEN, c->steps, line_shape::any);
}
