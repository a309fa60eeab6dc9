// program_icon_test.cpp: the embedded icon shows the five pieces in blue on
// black, and its icon sizes are faithful area averages.
#include "resources/program_icon.h"
#include "tests/drawing/finished_forms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t BLUE = 0x5555FF;

// The icon shows the pieces as the game draws them.
using Form = test_support::Picture;

struct Placed {
    const char* name;
    const Form* form;
    int left;
    int top;
};

// Rook, Knight and Bishop above, Queen and King below, each form 4x.
const Placed PIECES[] = {
    {"Rook", &finished_forms::rook, 8, 29},    {"Knight", &finished_forms::knight, 72, 29}, {"Bishop", &finished_forms::bishop, 136, 29},
    {"Queen", &finished_forms::queen, 32, 115}, {"King", &finished_forms::king, 112, 115},
};

TEST(ProgramIcon, FivePiecesInBlueOnBlack) {
    const resources::IconImage& icon = resources::program_icon_source();
    ASSERT_EQ(icon.width, 200);
    ASSERT_EQ(icon.height, 200);
    std::vector<std::uint32_t> expected(200 * 200, 0);
    for (const Placed& p : PIECES) {
        for (int y = 0; y < 56; ++y) {
            for (int x = 0; x < 56; ++x) {
                if ((*p.form)[static_cast<std::size_t>(y / 4)][static_cast<std::size_t>(x / 4)] == '#')
                    expected[static_cast<std::size_t>((p.top + y) * 200 + p.left + x)] = BLUE;
            }
        }
    }
    int wrong = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * 200 + x);
            if (icon.pixels[i] != expected[i] && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): expected " << std::hex << expected[i]
                              << ", got " << icon.pixels[i];
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ProgramIcon, IconSizesKeepTheMeanAndAreOpaque) {
    const resources::IconImage& source = resources::program_icon_source();
    double source_blue = 0;
    for (std::uint32_t p : source.pixels) source_blue += p & 0xFF;
    source_blue /= static_cast<double>(source.pixels.size());

    for (int size : {16, 32}) {
        const resources::IconImage& icon = resources::program_icon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(size * size));
        double blue = 0;
        for (std::uint32_t p : icon.pixels) {
            ASSERT_EQ(p >> 24, 0xFFu) << "not opaque at size " << size;
            // Blue on black: red and green equal, blue at least three times them.
            ASSERT_EQ((p >> 16) & 0xFF, (p >> 8) & 0xFF);
            ASSERT_LE(((p >> 16) & 0xFF) * 3, (p & 0xFF) + 2);
            blue += p & 0xFF;
        }
        blue /= static_cast<double>(icon.pixels.size());
        EXPECT_NEAR(blue, source_blue, 0.5) << "size " << size;
        EXPECT_EQ(&icon, &resources::program_icon(size)) << "made once and kept";
    }
    EXPECT_TRUE(resources::program_icon(24).pixels.empty());
}

TEST(ProgramIcon, AreaAveragingWeighsPartlyCoveredPixels) {
    // Three pixels into two: each target takes one pixel whole and half of the middle one.
    const resources::IconImage row{3, 1, {0x000000, 0x00FF00, 0xFF0000}};
    const resources::IconImage two = resources::scale_by_area(row, 2, 1);
    ASSERT_EQ(two.pixels.size(), 2u);
    EXPECT_EQ(two.pixels[0], 0xFF005500u);  // (0 + 255 / 2) / 1.5 = 85 green
    EXPECT_EQ(two.pixels[1], 0xFFAA5500u);  // red 255 / 1.5 = 170, green 85

    const resources::IconImage square{2, 2, {0x000000, 0x0000FF, 0x0000FF, 0x0000FF}};
    const resources::IconImage one = resources::scale_by_area(square, 1, 1);
    EXPECT_EQ(one.pixels.at(0), 0xFF0000BFu);  // 765 / 4 = 191.25

    EXPECT_TRUE(resources::scale_by_area({}, 4, 4).pixels.empty());
}

}  // namespace
