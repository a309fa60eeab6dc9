// program_icon.cpp: reads the embedded picture and scales it to icon sizes.
#include "resources/program_icon.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <span>

namespace resources {

// Made by CMake from program_icon.ppm.
extern const unsigned char program_icon_ppm[];
extern const std::size_t program_icon_ppm_size;

namespace {

// A binary PPM (P6, maxval 255); anything else gives an empty image.
IconImage read_ppm(std::span<const unsigned char> bytes) {
    std::size_t at = 0;
    auto skip_space = [&] {
        while (at < bytes.size()) {
            if (bytes[at] == '#') {
                while (at < bytes.size() && bytes[at] != '\n') ++at;
            } else if (std::isspace(bytes[at])) {
                ++at;
            } else {
                break;
            }
        }
    };
    auto number = [&]() -> int {
        skip_space();
        int value = 0;
        bool any = false;
        while (at < bytes.size() && std::isdigit(bytes[at]) && value < 100000) {
            value = value * 10 + (bytes[at++] - '0');
            any = true;
        }
        return any ? value : -1;
    };
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6') return {};
    at = 2;
    const int width = number();
    const int height = number();
    const int maxval = number();
    if (width <= 0 || height <= 0 || maxval != 255) return {};
    ++at;  // the single whitespace byte before the samples
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (bytes.size() < at + count * 3) return {};
    IconImage image{width, height, std::vector<std::uint32_t>(count)};
    for (std::size_t i = 0; i < count; ++i, at += 3) {
        image.pixels[i] = static_cast<std::uint32_t>(bytes[at]) << 16 |
                          static_cast<std::uint32_t>(bytes[at + 1]) << 8 | bytes[at + 2];
    }
    return image;
}

// How much of source cell s (of n_source) lies in target cell t (of n_target),
// in units of 1 / n_target of a source cell: both axes are measured on a
// common scale where a source cell is n_target long and a target cell n_source.
std::int64_t overlap(int s, int t, int n_source, int n_target) {
    const std::int64_t begin = std::max<std::int64_t>(std::int64_t{s} * n_target, std::int64_t{t} * n_source);
    const std::int64_t end =
        std::min<std::int64_t>(std::int64_t{s + 1} * n_target, std::int64_t{t + 1} * n_source);
    return end > begin ? end - begin : 0;
}

}  // namespace

IconImage scale_by_area(const IconImage& source, int width, int height) {
    if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0) return {};
    IconImage out{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
    const std::int64_t area = std::int64_t{source.width} * source.height;  // weight of one target pixel
    for (int ty = 0; ty < height; ++ty) {
        const int sy_first = static_cast<int>(std::int64_t{ty} * source.height / height);
        const int sy_last = static_cast<int>((std::int64_t{ty + 1} * source.height - 1) / height);
        for (int tx = 0; tx < width; ++tx) {
            const int sx_first = static_cast<int>(std::int64_t{tx} * source.width / width);
            const int sx_last = static_cast<int>((std::int64_t{tx + 1} * source.width - 1) / width);
            std::int64_t sum[3] = {0, 0, 0};
            for (int sy = sy_first; sy <= sy_last; ++sy) {
                const std::int64_t wy = overlap(sy, ty, source.height, height);
                for (int sx = sx_first; sx <= sx_last; ++sx) {
                    const std::int64_t w = wy * overlap(sx, tx, source.width, width);
                    const std::uint32_t p = source.pixels[static_cast<std::size_t>(sy * source.width + sx)];
                    sum[0] += w * ((p >> 16) & 0xFF);
                    sum[1] += w * ((p >> 8) & 0xFF);
                    sum[2] += w * (p & 0xFF);
                }
            }
            std::uint32_t argb = 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                const auto mean = static_cast<std::uint32_t>((sum[c] + area / 2) / area);
                argb |= mean << (16 - 8 * c);
            }
            out.pixels[static_cast<std::size_t>(ty * width + tx)] = argb;
        }
    }
    return out;
}

const IconImage& program_icon_source() {
    static const IconImage image = read_ppm({program_icon_ppm, program_icon_ppm_size});
    return image;
}

const IconImage& program_icon(int size) {
    static const IconImage large = scale_by_area(program_icon_source(), 32, 32);
    static const IconImage small = scale_by_area(program_icon_source(), 16, 16);
    static const IconImage none;
    if (size == 32) return large;
    if (size == 16) return small;
    return none;
}

}  // namespace resources
