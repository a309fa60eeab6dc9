// palette.cpp: builds the 256-colour default palette from its 6-bit DAC values.
#include "screen/palette.h"

#include <array>

namespace rt::detail {
namespace {

struct Dac {
    std::uint8_t r, g, b;
};

// The sixteen classic colours.
constexpr std::array<Dac, 16> classic_colours{{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x2A}, {0x00, 0x2A, 0x00}, {0x00, 0x2A, 0x2A},
    {0x2A, 0x00, 0x00}, {0x2A, 0x00, 0x2A}, {0x2A, 0x15, 0x00}, {0x2A, 0x2A, 0x2A},
    {0x15, 0x15, 0x15}, {0x15, 0x15, 0x3F}, {0x15, 0x3F, 0x15}, {0x15, 0x3F, 0x3F},
    {0x3F, 0x15, 0x15}, {0x3F, 0x15, 0x3F}, {0x3F, 0x3F, 0x15}, {0x3F, 0x3F, 0x3F},
}};

constexpr std::array<std::uint8_t, 16> grey_ramp{0x00, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x18,
                                                 0x1C, 0x20, 0x24, 0x28, 0x2D, 0x32, 0x38, 0x3F};

// Entries 32-247: three brightness blocks, each of three saturation rows of
// 24 hues. A row uses five channel levels, from its floor to its peak.
constexpr std::array<std::array<std::uint8_t, 5>, 9> row_levels{{
    {0x00, 0x10, 0x1F, 0x2F, 0x3F},
    {0x1F, 0x27, 0x2F, 0x37, 0x3F},
    {0x2D, 0x31, 0x36, 0x3A, 0x3F},
    {0x00, 0x07, 0x0E, 0x15, 0x1C},
    {0x0E, 0x11, 0x15, 0x18, 0x1C},
    {0x14, 0x16, 0x18, 0x1A, 0x1C},
    {0x00, 0x04, 0x08, 0x0C, 0x10},
    {0x08, 0x0A, 0x0C, 0x0E, 0x10},
    {0x0B, 0x0C, 0x0D, 0x0F, 0x10},
}};

// Hue h of a row as level numbers (0 floor .. 4 peak) of red, green and blue:
// starting at blue, six ramps of four steps go round the colour wheel.
constexpr std::array<int, 3> hue_levels(int h) {
    const int k = h % 4;
    switch (h / 4) {
        case 0: return {k, 0, 4};      // blue to magenta
        case 1: return {4, 0, 4 - k};  // magenta to red
        case 2: return {4, k, 0};      // red to yellow
        case 3: return {4 - k, 4, 0};  // yellow to green
        case 4: return {0, 4, k};      // green to cyan
        default: return {0, 4 - k, 4};  // cyan to blue
    }
}

Palette build_default_palette() {
    Palette p{};
    for (int i = 0; i < 16; ++i) p[i] = dac_to_rgb(classic_colours[i].r, classic_colours[i].g, classic_colours[i].b);
    for (int i = 0; i < 16; ++i) p[16 + i] = dac_to_rgb(grey_ramp[i], grey_ramp[i], grey_ramp[i]);
    for (int row = 0; row < 9; ++row) {
        for (int h = 0; h < 24; ++h) {
            const auto l = hue_levels(h);
            const auto& levels = row_levels[row];
            p[32 + row * 24 + h] = dac_to_rgb(levels[l[0]], levels[l[1]], levels[l[2]]);
        }
    }
    // 248-255 stay black.
    return p;
}

}  // namespace
}  // namespace rt::detail

const rt::Palette& rt::default_palette() {
    static const Palette palette = detail::build_default_palette();
    return palette;
}
