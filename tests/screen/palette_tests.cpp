// palette_tests.cpp: the default palette and the widening of DAC values.
#include <gtest/gtest.h>

#include <cmath>

#include "screen/palette.h"
#include "screen/runtime_control.h"

namespace {

TEST(DefaultPalette, ClassicColoursAndKnownEntries) {
    const rt::Palette& p = rt::default_palette();
    const std::uint32_t classic[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                       0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                       0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], classic[i]) << "entry " << i;

    struct Known {
        int index;
        std::uint32_t rgb;
    };
    // Grey ramp ends, the first hues of each brightness block, the last hue
    // of the darkest block and the black tail.
    const Known known[] = {{16, 0x000000}, {20, 0x383838}, {31, 0xFFFFFF}, {32, 0x0000FF}, {40, 0xFF0000},
                           {44, 0xFFFF00}, {48, 0x00FF00}, {52, 0x00FFFF}, {56, 0x7D7DFF}, {80, 0xB6B6FF},
                           {104, 0x000071}, {176, 0x000041}, {247, 0x2C3041}, {248, 0x000000}, {255, 0x000000}};
    for (const Known& k : known) EXPECT_EQ(p[k.index], k.rgb) << "entry " << k.index;
}

// Repeating the top bits is within one step of the exact scale for every
// value, never decreasing, and exact for the levels the classic colours use.
TEST(DefaultPalette, DacWideningForAll64Values) {
    int previous = -1;
    for (unsigned v = 0; v < 64; ++v) {
        const int got = rt::detail::dac_to_8bit(v);
        const double exact = v * 255.0 / 63.0;
        EXPECT_LT(std::abs(got - exact), 1.0) << "value " << v;
        EXPECT_GT(got, previous) << "value " << v;
        previous = got;
    }
    for (unsigned v : {0u, 0x15u, 0x2Au, 0x3Fu})
        EXPECT_EQ(rt::detail::dac_to_8bit(v), std::lround(v * 255.0 / 63.0)) << "value " << v;
}

}  // namespace
