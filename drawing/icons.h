// icons.h: the piece icons, also by piece number, and a piece drawn on its
// square. Each icon draws its 14 x 14 form at offsets 0 to 13 from
// (origin_x, origin_y) in glyph_colour and leaves every pixel it does not
// cover as it was.
#pragma once

#include <array>
#include <cstdint>

#include "common/program_state.h"

void draw_king_icon();
void draw_queen_icon();
void draw_bishop_icon();
void draw_knight_icon();
void draw_rook_icon();
void draw_pawn_icon();

// Index = piece_kind; entry 0 is never drawn.
inline constexpr std::array<procedure, PIECE_COUNT + 1> PIECE_ICONS{
    nullptr, draw_king_icon, draw_queen_icon, draw_bishop_icon, draw_knight_icon, draw_rook_icon};

// With the origin at a square's icon origin: its 16 x 16 inside blanked
// between its grid lines, whatever stood there, and the piece's icon drawn on
// it in glyph_colour (a placement, a revealed piece).
void draw_piece_on_square(std::int16_t piece);
