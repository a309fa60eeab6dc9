// page_picture.cpp: comparing pages with pictures, and writing them as images.
#include "tests/support/page_picture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace test_support {

std::string failure_image_path(const std::string& stem) {
    const char* dir = std::getenv("QUILL_FAILURE_DIR");
    std::string name = stem;
    for (char& c : name)
        if (c == '/' || c == ' ') c = '_';
    return (dir != nullptr && *dir != '\0' ? std::string(dir) + "/" : std::string()) + name + ".ppm";
}

void write_page_image(const rt::PageSnapshot& page, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << rt::PAGE_WIDTH << ' ' << rt::PAGE_HEIGHT << "\n255\n";
    for (std::uint8_t index : page.pixels) {
        const std::uint32_t rgb = page.palette[index];
        const char bytes[3] = {static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8), static_cast<char>(rgb)};
        out.write(bytes, 3);
    }
}

::testing::AssertionResult page_matches(const rt::PageSnapshot& page, int left, int top,
                                        const Picture& picture, const Legend& legend) {
    std::ostringstream diffs;
    int mismatches = 0;
    for (std::size_t dy = 0; dy < picture.size(); ++dy) {
        for (std::size_t dx = 0; dx < picture[dy].size(); ++dx) {
            const auto found = legend.find(picture[dy][dx]);
            if (found == legend.end()) continue;
            const int x = left + static_cast<int>(dx);
            const int y = top + static_cast<int>(dy);
            const int got = (x >= 0 && x < rt::PAGE_WIDTH && y >= 0 && y < rt::PAGE_HEIGHT) ? page.pixel(x, y) : -1;
            if (got == found->second) continue;
            if (++mismatches <= 10)
                diffs << "\n  (" << x << ", " << y << "): expected " << found->second << " ('" << picture[dy][dx]
                      << "'), got " << got;
        }
    }
    if (mismatches == 0) return ::testing::AssertionSuccess();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path =
        failure_image_path(info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "page");
    write_page_image(page, path);
    return ::testing::AssertionFailure() << mismatches << " pixel(s) differ from the picture at (" << left << ", "
                                         << top << ")" << diffs.str() << "\n  page written to " << path;
}

Picture page_picture(const rt::PageSnapshot& page, int left, int top, int width, int height, const Legend& legend) {
    Picture rows;
    for (int y = top; y < top + height; ++y) {
        std::string row;
        for (int x = left; x < left + width; ++x) {
            const int colour = page.pixel(x, y);
            char shown = "0123456789abcdef"[colour & 15];
            for (const auto& [symbol, index] : legend)
                if (index == colour) shown = symbol;
            row += shown;
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace test_support
