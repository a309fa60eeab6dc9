// glyphs.cpp: the stroke lists of the digits 0 to 9 and the letters A to J,
// each inside the 10 x 10 cell at offsets 1 to 10 from the origin.
#include "drawing/glyphs.h"

#include <array>

#include "drawing/strokes.h"

namespace {

// Every outline here but the two of the 0 is two pixels thick, so it draws a
// solid bar; the lines are exact diagonals, one pixel per row.

constexpr std::array digit_0{outline(2, 1, 9, 10), outline(1, 2, 10, 9)};
constexpr std::array digit_1{outline(1, 9, 10, 10), outline(5, 1, 6, 8), line(1, 4, 4, 1), line(1, 5, 4, 2),
                             line(1, 6, 4, 3)};
constexpr std::array digit_2{outline(1, 1, 10, 2), outline(1, 5, 10, 6), outline(1, 9, 10, 10),
                             outline(9, 3, 10, 4), outline(1, 7, 2, 8)};
constexpr std::array digit_3{outline(1, 1, 9, 2), outline(1, 9, 9, 10), outline(9, 2, 10, 4),
                             outline(9, 7, 10, 9), outline(5, 5, 9, 6)};
constexpr std::array digit_4{outline(1, 1, 2, 6), outline(9, 1, 10, 10), outline(3, 5, 8, 6)};
constexpr std::array digit_5{outline(1, 1, 10, 2), outline(1, 5, 10, 6), outline(1, 9, 10, 10),
                             outline(1, 3, 2, 4), outline(9, 7, 10, 8)};
constexpr std::array digit_6{outline(1, 1, 10, 2), outline(1, 5, 10, 6), outline(1, 9, 10, 10),
                             outline(1, 3, 2, 8), outline(9, 7, 10, 8)};
constexpr std::array digit_7{outline(1, 1, 10, 2), line(1, 10, 8, 3), line(2, 10, 9, 3), line(3, 10, 10, 3)};
constexpr std::array digit_8{outline(2, 1, 9, 2), outline(2, 5, 9, 6),  outline(2, 9, 9, 10), outline(1, 2, 2, 4),
                             outline(1, 7, 2, 9), outline(9, 2, 10, 4), outline(9, 7, 10, 9)};
constexpr std::array digit_9{outline(1, 1, 10, 2), outline(1, 5, 10, 6), outline(1, 9, 10, 10),
                             outline(1, 3, 2, 4), outline(9, 3, 10, 8)};

constexpr std::array letter_a{outline(1, 2, 2, 10), outline(9, 2, 10, 10), outline(2, 1, 9, 2), outline(3, 6, 8, 7)};
constexpr std::array letter_b{outline(1, 1, 9, 2), outline(1, 5, 9, 6),  outline(1, 9, 9, 10),
                              outline(1, 3, 2, 8), outline(9, 2, 10, 4), outline(9, 7, 10, 9)};
constexpr std::array letter_c{outline(2, 1, 10, 2), outline(2, 9, 10, 10), outline(1, 2, 2, 9)};
constexpr std::array letter_d{outline(1, 1, 9, 2), outline(1, 9, 9, 10), outline(1, 3, 2, 8), outline(9, 2, 10, 9)};
constexpr std::array letter_e{outline(1, 1, 10, 2), outline(1, 9, 10, 10), outline(3, 5, 6, 6), outline(1, 3, 2, 8)};
constexpr std::array letter_f{outline(1, 1, 10, 2), outline(3, 5, 6, 6), outline(1, 3, 2, 10)};
constexpr std::array letter_g{outline(1, 1, 10, 2), outline(1, 9, 10, 10), outline(1, 3, 2, 8), outline(9, 5, 10, 8),
                              outline(6, 5, 8, 6)};
constexpr std::array letter_h{outline(1, 1, 2, 10), outline(9, 1, 10, 10), outline(3, 5, 8, 6)};
constexpr std::array letter_i{outline(3, 1, 8, 2), outline(3, 9, 8, 10), outline(5, 3, 6, 8)};
constexpr std::array letter_j{outline(1, 6, 2, 9), outline(9, 1, 10, 9), outline(2, 9, 9, 10)};

}  // namespace

void draw_digit_0() { draw_strokes(digit_0); }
void draw_digit_1() { draw_strokes(digit_1); }
void draw_digit_2() { draw_strokes(digit_2); }
void draw_digit_3() { draw_strokes(digit_3); }
void draw_digit_4() { draw_strokes(digit_4); }
void draw_digit_5() { draw_strokes(digit_5); }
void draw_digit_6() { draw_strokes(digit_6); }
void draw_digit_7() { draw_strokes(digit_7); }
void draw_digit_8() { draw_strokes(digit_8); }
void draw_digit_9() { draw_strokes(digit_9); }

void draw_letter_a() { draw_strokes(letter_a); }
void draw_letter_b() { draw_strokes(letter_b); }
void draw_letter_c() { draw_strokes(letter_c); }
void draw_letter_d() { draw_strokes(letter_d); }
void draw_letter_e() { draw_strokes(letter_e); }
void draw_letter_f() { draw_strokes(letter_f); }
void draw_letter_g() { draw_strokes(letter_g); }
void draw_letter_h() { draw_strokes(letter_h); }
void draw_letter_i() { draw_strokes(letter_i); }
void draw_letter_j() { draw_strokes(letter_j); }
