// program_state.h: the program-wide variables and grids that the game's
// procedures share, and the check point every statement passes.
//
// The procedures take no arguments and return nothing; they talk through
// these variables, all signed 16-bit, created zeroed when the program starts.
#pragma once

#include <array>
#include <cstdint>
#include <source_location>

#include "screen/runtime.h"

// Piece numbers; the same numbers pick icons, slots and counters.
enum piece_kind : std::int16_t { KING = 1, QUEEN = 2, BISHOP = 3, KNIGHT = 4, ROOK = 5 };
inline constexpr int PIECE_COUNT = 5;
// One value per piece: index 0 unused, pieces 1 to 5.
using piece_values = std::array<std::int16_t, PIECE_COUNT + 1>;
// A 16-bit number (piece, file, rank, clue) as an index of a table.
inline std::size_t index_of(std::int16_t number) { return static_cast<std::size_t>(number); }

// A procedure of the game: no arguments, no result.
using procedure = void (*)();

// 9 x 9 elements indexed [column][row], each 0 to 8; index 0 is never used.
// Column 1 to 8 is file A to H, row 1 to 8 counts from the top (rank = 9 - row).
using board_grid = std::array<std::array<std::int16_t, 9>, 9>;
inline constexpr std::uint64_t BOARD_GRID_DIMENSION = 9;

struct hidden_square {
    std::int16_t column;
    std::int16_t row;

    bool operator==(const hidden_square&) const = default;
};

// In their declared order.
struct program_variables {
    std::int16_t adapter_group;  // 1, 3 or 5 once the menu has taken a key
    std::int16_t origin_x;       // drawing origin of boxes, glyphs and icons
    std::int16_t origin_y;
    std::int16_t selected_piece;  // the menu's text column, then the piece being placed
    std::int16_t glyph_colour;
    std::int16_t board_colour;
    std::int16_t grid_colour;
    std::int16_t alternate_square_colour;
    std::int16_t frame_colour;
    std::array<hidden_square, PIECE_COUNT> hidden;  // piece 1 first
    std::int16_t outer_index;
    std::int16_t inner_index;
    std::int16_t running_counter;
    std::int16_t ray_step;  // distance along the current line of a line counter

    bool operator==(const program_variables&) const = default;
};

inline program_variables vars{};
inline board_grid square_codes{};
inline board_grid attack_counts{};

// The hidden square of piece 1 to 5 (ten separate variables, not a table).
inline std::int16_t& hidden_column(int piece) { return vars.hidden[static_cast<std::size_t>(piece - 1)].column; }
inline std::int16_t& hidden_row(int piece) { return vars.hidden[static_cast<std::size_t>(piece - 1)].row; }

// Every grid element is reached through the index check of both dimensions.
inline std::int16_t& board_cell(board_grid& grid, std::int16_t column, std::int16_t row) {
    const auto c = rt_check_index(static_cast<std::uint64_t>(static_cast<std::int64_t>(column)), BOARD_GRID_DIMENSION);
    const auto r = rt_check_index(static_cast<std::uint64_t>(static_cast<std::int64_t>(row)), BOARD_GRID_DIMENSION);
    return grid[c][r];
}

// Passed after every statement and on every loop turn: serves a pause, a
// stop request or a raised error. The line number is what an error report
// shows.
inline void check_point(std::source_location where = std::source_location::current()) {
    if (check_pending.load(std::memory_order_relaxed)) [[unlikely]]
        rt_statement_check(where.line(), 0, nullptr);
}

// Every variable and both grids back to 0, as at the start of the program.
void reset_program_state();
