// program_icon.h: the program's own icon, built into the executable, at the
// sizes the window system asks for.
#pragma once

#include <cstdint>
#include <vector>

namespace resources {

inline constexpr int ICON_SOURCE_SIZE = 200;

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // row by row
};

// The 200 x 200 picture as drawn, 0x00RRGGBB per pixel; empty if the
// embedded image cannot be read.
const IconImage& program_icon_source();

// The icon at 32 x 32 or 16 x 16 as opaque 0xAARRGGBB, scaled from the
// picture by area averaging once and kept; empty for any other size.
const IconImage& program_icon(int size);

// Each target pixel is the mean of the source area it covers, partly covered
// source pixels weighted by the covered part; alpha is set opaque.
IconImage scale_by_area(const IconImage& source, int width, int height);

}  // namespace resources
