// reveal_solution.cpp: the five hidden pieces shown on their squares in the
// puzzle colour, without touching the puzzle's state.
#include <cstdint>

#include "common/group_settings.h"
#include "common/program_state.h"
#include "drawing/icons.h"
#include "play/program.h"

void reveal_solution() {
    use_group_colour(&group_settings::puzzle);
    check_point();
    for (std::int16_t piece = KING; piece <= ROOK; ++piece) {
        vars.origin_x = static_cast<std::int16_t>(17 * hidden_column(piece) + 83);
        check_point();
        vars.origin_y = static_cast<std::int16_t>(17 * hidden_row(piece) + 27);
        check_point();
        draw_piece_on_square(piece);
    }
    // The waiting puzzle goes on drawing in its highlight colour.
    use_group_colour(&group_settings::highlight);
    check_point();
}
