// puzzle_parts.h: what the main program, the puzzle procedure and the
// solution reveal share inside play/: the colours of each adapter group, the
// drawing procedures picked by number, the key tests and the end of the
// program, and the hidden-piece placement (a function of its own so that the
// placement benchmark runs exactly the code a puzzle runs).
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/program_state.h"
#include "drawing/icons.h"
#include "screen/runtime.h"

// The colours a puzzle draws with, by adapter group.
struct puzzle_colours {
    std::int16_t puzzle;     // slots, their icons, entry boxes as first drawn, revealed pieces
    std::int16_t clue;       // clue digits
    std::int16_t highlight;  // selected slot icon, filled entry boxes, placed pieces
};

// Groups 1 and 5 draw in one colour of mode 1; only group 3 (mode 13) shows
// the three apart.
inline constexpr puzzle_colours GROUP_1_COLOURS{3, 3, 3};
inline constexpr puzzle_colours GROUP_3_COLOURS{2, 1, 10};
inline constexpr puzzle_colours GROUP_5_COLOURS{1, 1, 1};

inline const puzzle_colours& colours_of_group(std::int16_t group) {
    if (group == 1) return GROUP_1_COLOURS;
    if (group == 3) return GROUP_3_COLOURS;
    return GROUP_5_COLOURS;
}

// A procedure of the game: no arguments, no result.
using procedure = void (*)();

// Index = piece_kind; entry 0 is never drawn.
inline constexpr std::array<procedure, PIECE_COUNT + 1> PIECE_ICONS{
    nullptr, draw_king_icon, draw_queen_icon, draw_bishop_icon, draw_knight_icon, draw_rook_icon};

inline constexpr std::int32_t KEY_ESC = 27;

// Whether the key string is the one-character string of the code.
inline bool key_is(const std::string& key, std::int32_t code) {
    return string_equal(key, string_of_code(code)) != 0;
}

// Esc: the program marks itself ended and stops at once, without a prompt.
[[noreturn]] inline void end_program() {
    program_ended = 1;
    rt_stop_program();
}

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

// Index 0 unused, pieces 1 to 5.
using piece_values = std::array<std::int16_t, PIECE_COUNT + 1>;

// Draws piece 1 once and pieces 2 to 5 until no two hidden squares differ in
// code by a forbidden difference; leaves the squares in hidden_column and
// hidden_row, their codes in hidden_code and the filled table in
// forbidden_differences. Counts no attacks.
void place_hidden_pieces(piece_values& hidden_code, difference_table& forbidden_differences);

// Every board element of attack_counts back to 0, column by column.
void clear_attack_counts();

// With the origin at a square's icon origin: its 16 x 16 inside blanked
// between its grid lines, whatever stood there, and the piece's icon drawn
// on it in glyph_colour.
void draw_piece_on_square(std::int16_t piece);
