// modes.h: the screen modes this runtime offers. Every mode draws into one
// 320 x 200 page of one byte a pixel with a 40 x 25 grid of 8 x 8 text cells.
#pragma once

#include <array>
#include <cstdint>

namespace rt::detail {

enum class PaletteSource {
    classic_16,   // entries 0-15 of the default palette, the rest black
    cga_4,        // entries 0, 3, 5 and 7 of the default palette, the rest black
    default_256,  // the whole default palette
};

struct Mode {
    int number;
    bool text_screen;  // lines and pixels are refused on it
    int colour_mask;   // every colour index is ANDed with it; also the largest index
    int foreground;
    int background;
    PaletteSource palette;
};

// number | text screen | colour mask | foreground | background | palette
inline constexpr std::array<Mode, 3> modes{{
    {0, true, 15, 7, 0, PaletteSource::classic_16},    // the start screen
    {1, false, 3, 3, 0, PaletteSource::cga_4},         // 4 colours
    {13, false, 255, 15, 0, PaletteSource::default_256},  // 256 colours
}};

// nullptr for a mode this runtime does not offer.
constexpr const Mode* find_mode(int number) {
    for (const Mode& m : modes)
        if (m.number == number) return &m;
    return nullptr;
}

}  // namespace rt::detail
