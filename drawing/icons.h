// icons.h: the piece icons. Each draws its 14 x 14 icon at offsets 0 to 13
// from (origin_x, origin_y) in glyph_colour and leaves every pixel it does not
// cover as it was.
#pragma once

void draw_king_icon();
void draw_queen_icon();
void draw_bishop_icon();
void draw_knight_icon();
void draw_rook_icon();
void draw_pawn_icon();
