// glyphs.h: the stroke-drawn digits and letters. Each draws its 10 x 10 glyph
// at offsets 1 to 10 from (origin_x, origin_y) in glyph_colour and leaves
// every pixel it does not cover as it was.
#pragma once

void draw_digit_0();
void draw_digit_1();
void draw_digit_2();
void draw_digit_3();
void draw_digit_4();
void draw_digit_5();
void draw_digit_6();
void draw_digit_7();
void draw_digit_8();
void draw_digit_9();

void draw_letter_a();
void draw_letter_b();
void draw_letter_c();
void draw_letter_d();
void draw_letter_e();
void draw_letter_f();
void draw_letter_g();
void draw_letter_h();
void draw_letter_i();
void draw_letter_j();
