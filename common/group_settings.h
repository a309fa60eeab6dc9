// group_settings.h: what the adapter group chosen in the menu fixes for the
// run, the board screen's mode and every colour the game draws in, in one
// table that the board screen and the puzzle both read.
#pragma once

#include <array>
#include <cstdint>

#include "common/program_state.h"

struct group_settings {
    std::int16_t group;  // as the menu stores it: 1, 3 or 5
    std::int32_t mode;
    bool mode_control_write;  // 46 to the adapter's mode-control port
    bool filled_board;        // else the board in outline only, never painted with board and grid
    std::int16_t board;
    std::int16_t grid;
    std::int16_t alternate_square;
    std::int16_t frame;
    // The glyph colours, by what is drawn in them.
    std::int16_t label;      // rank digits and file letters
    std::int16_t puzzle;     // slots, their icons, entry boxes as first drawn, revealed pieces
    std::int16_t clue;       // clue digits
    std::int16_t highlight;  // selected slot icon, filled entry boxes, placed pieces
};

// Columns in the order of the fields: group, mode, port write, filled board;
// board, grid, alternate square, frame; label, puzzle, clue, highlight.
// Groups 1 and 5 draw the puzzle in one colour of mode 1; only group 3
// (mode 13) shows puzzle, clue and highlight apart.
inline constexpr std::array<group_settings, 3> GROUP_SETTINGS{{
    {1, 1,  true,  true,  2, 0, 1, 3, 3, 3, 3, 3},
    {3, 13, false, true,  6, 0, 3, 7, 8, 2, 1, 10},
    {5, 1,  false, false, 0, 0, 1, 1, 1, 1, 1, 1},
}};

// Null for a value the menu never stores.
constexpr const group_settings* settings_of_group(std::int16_t group) {
    for (const group_settings& settings : GROUP_SETTINGS)
        if (settings.group == group) return &settings;
    return nullptr;
}

// glyph_colour := one of the chosen group's colours, e.g.
// use_group_colour(&group_settings::clue). For a group the menu never stores
// it stays as it is, as the board screen draws nothing for such a group.
inline void use_group_colour(std::int16_t group_settings::*colour) {
    if (const group_settings* settings = settings_of_group(vars.adapter_group)) vars.glyph_colour = settings->*colour;
}
