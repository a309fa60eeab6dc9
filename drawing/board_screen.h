// board_screen.h: the board screen of the chosen adapter group, and the
// framed box of the slots and entry boxes.
#pragma once

// Mode, board colours, board, grid, frame, labels and prompt; leaves
// glyph_colour at the group's puzzle colour and the origin at (220, 182).
void draw_board_screen();
// A black 16 x 16 square at the origin, framed one pixel outside in glyph_colour.
void draw_slot_box();
