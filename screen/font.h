// font.h: the code page 437 font, 8 x 8 pixels a character, generated at
// build time from the console font file; a row byte's top bit is its leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

namespace rt::detail {

using Glyph = std::array<std::uint8_t, 8>;
extern const std::array<Glyph, 256> cp437_font;

}  // namespace rt::detail
