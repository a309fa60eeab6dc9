// hidden_pieces.cpp: the hidden pieces of a puzzle, drawn at random until no
// two square codes differ by a forbidden difference, and their attack counts
// cleared for the next puzzle.
#include "play/hidden_pieces.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/program_state.h"
#include "screen/runtime.h"

namespace {

// The integer part of 1 + 8 r for the next random number r: 1 to 8.
std::int16_t draw_coordinate() {
    return static_cast<std::int16_t>(
        rt_round_to_int32(static_cast<float>(std::floor(1.0 + 8.0 * static_cast<double>(rnd_next(0, 0))))));
}

std::int16_t& table_entry(difference_table& table, std::int16_t index) {
    return table[rt_check_index(static_cast<std::uint64_t>(static_cast<std::int64_t>(index)),
                                FORBIDDEN_DIFFERENCE_ENTRIES)];
}

void draw_hidden_square(std::int16_t piece, piece_values& hidden_code) {
    hidden_column(piece) = draw_coordinate();
    check_point();
    hidden_row(piece) = draw_coordinate();
    check_point();
    hidden_code[index_of(piece)] = board_cell(square_codes, hidden_column(piece), hidden_row(piece));
    check_point();
}

// Pieces 2 to 5 drawn anew, each tested against the pieces before it; false
// at the first forbidden difference.
bool attempt_accepted(piece_values& hidden_code, difference_table& forbidden_differences) {
    for (std::int16_t piece = QUEEN; piece <= ROOK; ++piece) {
        draw_hidden_square(piece, hidden_code);
        for (vars.running_counter = 1; vars.running_counter <= 31; ++vars.running_counter) {
            for (std::int16_t earlier = KING; earlier < piece; ++earlier) {
                const std::int64_t difference =
                    std::int64_t{hidden_code[index_of(earlier)]} - std::int64_t{hidden_code[index_of(piece)]};
                if (rt_abs_int64(difference) == table_entry(forbidden_differences, vars.running_counter))
                    return false;
                check_point();
            }
            check_point();
        }
        check_point();
    }
    return true;
}

}  // namespace

void place_hidden_pieces(piece_values& hidden_code, difference_table& forbidden_differences) {
    draw_hidden_square(KING, hidden_code);

    forbidden_differences.reset(
        static_cast<std::int16_t*>(std::calloc(FORBIDDEN_DIFFERENCE_ENTRIES, sizeof(std::int16_t))));
    check_point();
    if (!forbidden_differences) {
        rt_raise_error(ERROR_OUT_OF_MEMORY);
        check_point();
    }
    for (std::int16_t entry = 1; entry <= 31; ++entry) {
        table_entry(forbidden_differences, entry) = FORBIDDEN_DIFFERENCE_VALUES[index_of(entry) - 1];
        check_point();
    }

    while (!attempt_accepted(hidden_code, forbidden_differences))
        check_point();
}

void clear_attack_counts() {
    for (vars.outer_index = 1; vars.outer_index <= 8; ++vars.outer_index) {
        for (vars.inner_index = 1; vars.inner_index <= 8; ++vars.inner_index) {
            board_cell(attack_counts, vars.outer_index, vars.inner_index) = 0;
            check_point();
        }
        check_point();
    }
}
