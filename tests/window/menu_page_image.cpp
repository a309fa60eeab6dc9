// menu_page_image.cpp: writes the adapter menu as the full-screen window must
// show it, the page scaled 2x to 640 x 400, from a headless run of the game.
// Usage: menu_page_image OUT.ppm
#include <cstdio>
#include <vector>

#include "common/program_state.h"
#include "play/program.h"
#include "screen/runtime_control.h"

namespace {

bool write_scaled_page(const char* path) {
    const rt::PageSnapshot page = rt::snapshot();
    std::vector<std::uint32_t> rgb(rt::PAGE_BYTES);
    rt::convert_page(page.pixels.data(), page.palette, rgb.data());
    std::FILE* out = std::fopen(path, "wb");
    if (out == nullptr) return false;
    std::fprintf(out, "P6\n%d %d\n255\n", 2 * rt::PAGE_WIDTH, 2 * rt::PAGE_HEIGHT);
    std::vector<unsigned char> row(static_cast<std::size_t>(2 * rt::PAGE_WIDTH * 3));
    for (int y = 0; y < rt::PAGE_HEIGHT; ++y) {
        for (int x = 0; x < rt::PAGE_WIDTH; ++x) {
            const std::uint32_t p = rgb[static_cast<std::size_t>(y * rt::PAGE_WIDTH + x)];
            for (int copy = 0; copy < 2; ++copy) {
                unsigned char* at = &row[static_cast<std::size_t>((2 * x + copy) * 3)];
                at[0] = static_cast<unsigned char>(p >> 16);
                at[1] = static_cast<unsigned char>(p >> 8);
                at[2] = static_cast<unsigned char>(p);
            }
        }
        std::fwrite(row.data(), 1, row.size(), out);
        std::fwrite(row.data(), 1, row.size(), out);
    }
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.ppm\n", argv[0]);
        return 2;
    }
    rt::reset(rt::Options{.time_of_day = 0.0, .clock_frozen = true, .window = false, .exit_process = false});
    reset_program_state();
    bool written = false;
    bool ok = false;
    // The first time the menu finds no key waiting it stands complete.
    rt::set_idle_hook([&] {
        if (written) return;
        written = true;
        ok = write_scaled_page(argv[1]);
        rt::close_request();
    });
    rt::run_here(run_program);
    if (!ok) std::fprintf(stderr, "menu_page_image: %s\n", written ? "cannot write the image" : "the menu never waited");
    return ok ? 0 : 1;
}
