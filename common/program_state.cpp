// program_state.cpp: the storage of the program-wide variables and grids.
#include "common/program_state.h"

void reset_program_state() {
    vars = program_variables{};
    square_codes = board_grid{};
    attack_counts = board_grid{};
}
