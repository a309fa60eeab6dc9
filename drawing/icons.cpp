// icons.cpp: the stroke lists of the piece icons, each inside the 14 x 14
// cell at offsets 0 to 13 from the origin, and a piece drawn on a square.
#include "drawing/icons.h"

#include <array>

#include "common/program_state.h"
#include "drawing/strokes.h"
#include "screen/runtime.h"

namespace {

// Every icon stands on the same two-step plinth, drawn first.
constexpr std::array king{fill(0, 12, 13, 13), fill(2, 10, 11, 11), fill(4, 6, 9, 9),   fill(2, 4, 11, 5),
                          fill(0, 3, 13, 3),   fill(0, 2, 2, 2),    fill(4, 2, 9, 2),   fill(11, 2, 13, 2),
                          fill(0, 1, 1, 1),    fill(5, 1, 8, 1),    fill(12, 1, 13, 1), fill(6, 0, 7, 0),
                          pixel(0, 0),         pixel(13, 0)};
constexpr std::array queen{fill(0, 12, 13, 13), fill(2, 10, 11, 11), fill(4, 8, 9, 9), fill(5, 6, 8, 7),
                           fill(4, 5, 9, 5),    fill(3, 4, 10, 4),   fill(2, 3, 11, 3), fill(1, 2, 12, 2),
                           fill(0, 1, 13, 1),   fill(6, 0, 7, 0),    pixel(0, 0),      pixel(3, 0),
                           pixel(10, 0),        pixel(13, 0)};
constexpr std::array bishop{fill(0, 12, 13, 13), fill(2, 10, 11, 11), fill(4, 2, 9, 7), fill(5, 1, 8, 9),
                            fill(6, 0, 7, 0)};
constexpr std::array knight{fill(0, 12, 13, 13), fill(2, 10, 11, 11), fill(4, 9, 9, 9),  fill(5, 8, 10, 8),
                            fill(6, 7, 11, 7),   fill(7, 6, 12, 6),   fill(8, 4, 13, 5), fill(1, 3, 12, 3),
                            fill(2, 2, 11, 2),   fill(3, 1, 10, 1),   fill(4, 0, 9, 0)};
constexpr std::array rook{fill(0, 12, 13, 13), fill(2, 10, 11, 11), fill(4, 8, 9, 9), fill(2, 6, 11, 7),
                          fill(0, 4, 13, 5),   fill(0, 0, 1, 3),    fill(4, 0, 5, 3), fill(8, 0, 9, 3),
                          fill(12, 0, 13, 3)};
constexpr std::array pawn{fill(0, 12, 13, 13), fill(2, 10, 11, 11), fill(5, 8, 8, 9), fill(4, 7, 9, 7),
                          fill(3, 6, 10, 6),   fill(2, 4, 11, 5),   fill(3, 3, 10, 3), fill(4, 2, 9, 2),
                          fill(5, 1, 8, 1),    fill(6, 0, 7, 0)};

}  // namespace

void draw_king_icon() { draw_strokes(king); }
void draw_queen_icon() { draw_strokes(queen); }
void draw_bishop_icon() { draw_strokes(bishop); }
void draw_knight_icon() { draw_strokes(knight); }
void draw_rook_icon() { draw_strokes(rook); }
void draw_pawn_icon() { draw_strokes(pawn); }

void draw_piece_on_square(std::int16_t piece) {
    draw_line_box(static_cast<float>(vars.origin_x - 1), static_cast<float>(vars.origin_y - 1),
                  static_cast<float>(vars.origin_x + 14), static_cast<float>(vars.origin_y + 14), 0,
                  KIND_FILLED_BOX, 0, LINE_ABSOLUTE_WITH_COLOUR);
    check_point();
    PIECE_ICONS[index_of(piece)]();
    check_point();
}
