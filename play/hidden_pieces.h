// hidden_pieces.h: the hidden pieces of a puzzle, drawn under the rule of
// forbidden differences, and the attack counts they leave cleared again. The
// placement is a function of its own so that the placement benchmark runs
// exactly the code a puzzle runs.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "common/program_state.h"

// The difference of the square codes of two squares that share a file, a
// rank or a diagonal, lie a knight's move apart or are one square, in
// ascending order. Entries 1 to 31 of the table a puzzle builds.
inline constexpr std::array<std::int16_t, 31> FORBIDDEN_DIFFERENCE_VALUES{
    0,  1,  2,  3,  4,  5,  6,  7,   //
    8,  9,  10, 14, 15, 16, 17, 18,  //
    21, 24, 27, 28, 32, 35, 36, 40,  //
    42, 45, 48, 49, 54, 56, 63};
inline constexpr std::uint64_t FORBIDDEN_DIFFERENCE_ENTRIES = 32;

// The table lives on the heap for one puzzle and goes back with free(),
// also when the program is stopped in the middle of the puzzle.
struct free_storage {
    void operator()(void* storage) const { std::free(storage); }
};
using difference_table = std::unique_ptr<std::int16_t[], free_storage>;

// Draws piece 1 once and pieces 2 to 5 until no two hidden squares differ in
// code by a forbidden difference; leaves the squares in hidden_column and
// hidden_row, their codes in hidden_code and the filled table in
// forbidden_differences. Counts no attacks.
void place_hidden_pieces(piece_values& hidden_code, difference_table& forbidden_differences);

// Every board element of attack_counts back to 0, column by column.
void clear_attack_counts();
