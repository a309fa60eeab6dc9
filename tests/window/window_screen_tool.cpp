// window_screen_tool.cpp: what the window tests need to see the game's screen
// from outside: headless pages to compare with, captures of the X screen, and
// checks of a capture against them.
//
//   page KEYS OUT.ppm            the page of a headless run at the first idle
//                                poll after the keys (each byte one key; ""
//                                for the menu), scaled 2x as the full-screen
//                                window shows it
//   text MODE TEXT OUT.ppm       TEXT printed by the runtime at the start of
//                                text row 4 of a fresh page of MODE, 2x
//   capture OUT.ppm              the X screen of $DISPLAY as it is now
//   board GROUP_KEY EXPECTED.ppm CAPTURE.ppm
//                                the capture equals the board page EXPECTED
//                                outside the 64 square insides, and every
//                                inside shows one clue digit 0..5 in the
//                                group's clue colour on the square's colour
//   pieces GROUP_KEY CAPTURE.ppm the five pieces shown on the board in the
//                                group's puzzle colour, printed as the
//                                xdotool key names that place them
//                                ("1 e 4 2 a 1 ...", King first)
//   equal EXPECTED.ppm CAPTURE.ppm
//                                the capture equals EXPECTED
//   shown EXPECTED.ppm X Y W H   the X screen, of any size, shows the page of
//                                EXPECTED stretched into the rectangle at
//                                (X, Y) of W x H pixels, sampled at the
//                                nearest page pixel; the screen as it was
//                                goes to shown.ppm
//   row TEXT_ROW EXPECTED.ppm CAPTURE.ppm
//                                the capture equals EXPECTED on that text row
// Checks exit 0 when they hold and 1 with the reason on stderr otherwise.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "play/program.h"
#include "screen/runtime.h"
#include "screen/runtime_control.h"
#include "tests/drawing/finished_forms.h"
#include "tests/support/run_options.h"

// Last: Xlib's macros (None, Bool, Status) break the test headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using test_support::Picture;

constexpr int SCALE = 2;
constexpr int WIDTH = SCALE * rt::PAGE_WIDTH;
constexpr int HEIGHT = SCALE * rt::PAGE_HEIGHT;

// 0x00RRGGBB, row by row; WIDTH x HEIGHT but for whole-screen captures.
struct Image {
    int width = WIDTH;
    int height = HEIGHT;
    std::vector<std::uint32_t> rgb;
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y * width + x)]; }
};

bool write_image(const Image& image, const char* path) {
    std::FILE* out = std::fopen(path, "wb");
    if (out == nullptr) return false;
    std::fprintf(out, "P6\n%d %d\n255\n", image.width, image.height);
    std::vector<unsigned char> bytes;
    bytes.reserve(image.rgb.size() * 3);
    for (const std::uint32_t p : image.rgb) {
        bytes.push_back(static_cast<unsigned char>(p >> 16));
        bytes.push_back(static_cast<unsigned char>(p >> 8));
        bytes.push_back(static_cast<unsigned char>(p));
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written;
}

// Reads only what write_image writes.
std::optional<Image> read_image(const char* path) {
    std::FILE* in = std::fopen(path, "rb");
    if (in == nullptr) return std::nullopt;
    int width = 0;
    int height = 0;
    int maximum = 0;
    std::optional<Image> image;
    if (std::fscanf(in, "P6 %d %d %d", &width, &height, &maximum) == 3 && width == WIDTH && height == HEIGHT &&
        maximum == 255 && std::fgetc(in) == '\n') {
        std::vector<unsigned char> bytes(static_cast<std::size_t>(WIDTH * HEIGHT * 3));
        if (std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size()) {
            image.emplace();
            image->rgb.resize(static_cast<std::size_t>(WIDTH * HEIGHT));
            for (std::size_t i = 0; i < image->rgb.size(); ++i)
                image->rgb[i] = std::uint32_t{bytes[3 * i]} << 16 | std::uint32_t{bytes[3 * i + 1]} << 8 |
                                std::uint32_t{bytes[3 * i + 2]};
        }
    }
    std::fclose(in);
    if (!image) std::fprintf(stderr, "window_screen_tool: %s is no %d x %d image of this tool\n", path, WIDTH, HEIGHT);
    return image;
}

Image scaled_page() {
    const rt::PageSnapshot page = rt::snapshot();
    std::vector<std::uint32_t> rgb(rt::PAGE_BYTES);
    rt::convert_page(page.pixels.data(), page.palette, rgb.data());
    Image image;
    image.rgb.resize(static_cast<std::size_t>(WIDTH * HEIGHT));
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            image.rgb[static_cast<std::size_t>(y * WIDTH + x)] =
                rgb[static_cast<std::size_t>(y / SCALE * rt::PAGE_WIDTH + x / SCALE)];
    return image;
}

void fresh_runtime() {
    rt::reset(test_support::headless_options());
    reset_program_state();
}

int write_game_page(const std::string& keys, const char* path) {
    fresh_runtime();
    for (const char key : keys) {
        if (!rt::key_press(static_cast<std::uint8_t>(key), 0)) {
            std::fprintf(stderr, "window_screen_tool: the key buffer dropped a key of '%s'\n", keys.c_str());
            return 1;
        }
    }
    bool written = false;
    bool ok = false;
    // The program polls with no key waiting only once it has taken them all;
    // the first such poll sees the screen complete for the wait it is in.
    rt::set_idle_hook([&] {
        if (written) return;
        written = true;
        ok = write_image(scaled_page(), path);
        rt::close_request();
    });
    rt::run_here(run_program);
    rt::set_idle_hook(nullptr);
    if (!ok) std::fprintf(stderr, "window_screen_tool: %s\n", written ? "cannot write the image" : "the game never waited");
    return ok ? 0 : 1;
}

int text_mode = 0;
std::string text_to_print;

void print_text_on_row_4() {
    screen_set_mode(text_mode, 0, 0, 0, 0, MODE_GIVEN);
    text_locate(4, 1, 0, 0, 0, LOCATE_ROW_GIVEN | LOCATE_COLUMN_GIVEN);
    text_make_fit(text_to_print);
    text_print(text_to_print, 0);
}

int write_text_page(int mode, const std::string& text, const char* path) {
    fresh_runtime();
    text_mode = mode;
    text_to_print = text;
    rt::run_here(print_text_on_row_4);
    if (write_image(scaled_page(), path)) return 0;
    std::fprintf(stderr, "window_screen_tool: cannot write %s\n", path);
    return 1;
}

int shift_of(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// The whole X screen of $DISPLAY.
std::optional<Image> grab_screen() {
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "window_screen_tool: cannot open the display\n");
        return std::nullopt;
    }
    const int screen = DefaultScreen(d);
    std::optional<Image> image;
    const int width = DisplayWidth(d, screen);
    const int height = DisplayHeight(d, screen);
    if (XImage* shot = XGetImage(d, RootWindow(d, screen), 0, 0, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), AllPlanes, ZPixmap)) {
        // Eight bits a channel, as the 24-bit screens of the tests have.
        const int red = shift_of(shot->red_mask);
        const int green = shift_of(shot->green_mask);
        const int blue = shift_of(shot->blue_mask);
        image.emplace(Image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))});
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned long p = XGetPixel(shot, x, y);
                image->rgb[static_cast<std::size_t>(y * width + x)] =
                    static_cast<std::uint32_t>((p >> red & 0xFF) << 16 | (p >> green & 0xFF) << 8 | (p >> blue & 0xFF));
            }
        }
        XDestroyImage(shot);
    } else {
        std::fprintf(stderr, "window_screen_tool: cannot read the screen\n");
    }
    XCloseDisplay(d);
    return image;
}

int capture_screen(const char* path) {
    const std::optional<Image> image = grab_screen();
    if (!image) return 1;
    if (image->width != WIDTH || image->height != HEIGHT) {
        std::fprintf(stderr, "window_screen_tool: the screen is %d x %d, not %d x %d\n", image->width, image->height,
                     WIDTH, HEIGHT);
        return 1;
    }
    if (write_image(*image, path)) return 0;
    std::fprintf(stderr, "window_screen_tool: cannot write %s\n", path);
    return 1;
}

// The page stretched into a rectangle of the screen: each screen pixel shows
// the page pixel under its centre.
int check_shown(const Image& expected, int left, int top, int width, int height) {
    const std::optional<Image> screen = grab_screen();
    if (!screen) return 2;
    write_image(*screen, "shown.ppm");
    if (width <= 0 || height <= 0 || left < 0 || top < 0 || left + width > screen->width ||
        top + height > screen->height) {
        std::fprintf(stderr, "the rectangle (%d, %d) %d x %d is not on the %d x %d screen\n", left, top, width, height,
                     screen->width, screen->height);
        return 1;
    }
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int page_x = static_cast<int>((2 * x + 1) * static_cast<long>(rt::PAGE_WIDTH) / (2 * width));
            const int page_y = static_cast<int>((2 * y + 1) * static_cast<long>(rt::PAGE_HEIGHT) / (2 * height));
            const std::uint32_t wanted = expected.at(SCALE * page_x, SCALE * page_y);
            const std::uint32_t got = screen->at(left + x, top + y);
            if (wanted == got) continue;
            if (differing++ == 0)
                std::fprintf(stderr, "the screen differs first at (%d, %d): expected %06X, got %06X\n", left + x,
                             top + y, wanted, got);
        }
    if (differing == 0) return 0;
    std::fprintf(stderr, "%d pixel(s) differ\n", differing);
    return 1;
}

// ---- the board in a capture ---------------------------------------------

struct group_look {
    char key;              // the menu key
    std::uint32_t clue;    // the clue digits
    std::uint32_t puzzle;  // the slots and the revealed pieces
};
constexpr std::array<group_look, 3> GROUP_LOOKS{{
    {'1', 0xAAAAAA, 0xAAAAAA},  // mode 1: light grey, light grey
    {'2', 0x0000AA, 0x00AA00},  // mode 13: blue, green
    {'3', 0x00AAAA, 0x00AAAA},  // mode 1: cyan, cyan
}};

const group_look* look_of(const char* key) {
    for (const group_look& look : GROUP_LOOKS)
        if (key[0] == look.key && key[1] == '\0') return &look;
    std::fprintf(stderr, "window_screen_tool: no adapter group has the menu key '%s'\n", key);
    return nullptr;
}

// The top left pixel of the 16 x 16 inside of the square in column c (file
// A = 1) and row r (rank 8 = 1), in page pixels.
int inside_left(int c) { return 82 + 17 * c; }
int inside_top(int r) { return 26 + 17 * r; }
constexpr int INSIDE = 16;

// A form laid into a square's inside, its top left at (at, at).
Picture inside_with(const Picture& form, int at) {
    Picture inside(INSIDE, std::string(INSIDE, '.'));
    for (std::size_t y = 0; y < form.size(); ++y)
        inside[y + static_cast<std::size_t>(at)].replace(static_cast<std::size_t>(at), form[y].size(), form[y]);
    return inside;
}

// Every page pixel of the inside in the capture: its SCALE x SCALE block all
// `drawn` where the picture has '#', all `ground` where it has '.'.
bool inside_shows(const Image& capture, int c, int r, const Picture& picture, std::uint32_t drawn,
                  std::uint32_t ground) {
    for (int y = 0; y < INSIDE * SCALE; ++y)
        for (int x = 0; x < INSIDE * SCALE; ++x) {
            const char wanted = picture[static_cast<std::size_t>(y / SCALE)][static_cast<std::size_t>(x / SCALE)];
            if (capture.at(SCALE * inside_left(c) + x, SCALE * inside_top(r) + y) != (wanted == '#' ? drawn : ground))
                return false;
        }
    return true;
}

std::string square_name(int c, int r) { return {static_cast<char>('a' + c - 1), static_cast<char>('0' + 9 - r)}; }

// What the inside shows, one character a page pixel: '.' ground, '#' drawn,
// '?' anything else, for the reason of a failure.
void describe_inside(const Image& capture, int c, int r, std::uint32_t drawn, std::uint32_t ground) {
    std::fprintf(stderr, "  square %s ('#' %06X, '.' %06X, '?' other):\n", square_name(c, r).c_str(), drawn, ground);
    for (int y = 0; y < INSIDE; ++y) {
        std::string row;
        for (int x = 0; x < INSIDE; ++x) {
            const std::uint32_t p = capture.at(SCALE * (inside_left(c) + x), SCALE * (inside_top(r) + y));
            row += p == drawn ? '#' : p == ground ? '.' : '?';
        }
        std::fprintf(stderr, "    %s\n", row.c_str());
    }
}

bool in_some_inside(int page_x, int page_y) {
    for (int c = 1; c <= 8; ++c)
        if (page_x >= inside_left(c) && page_x < inside_left(c) + INSIDE)
            for (int r = 1; r <= 8; ++r)
                if (page_y >= inside_top(r) && page_y < inside_top(r) + INSIDE) return true;
    return false;
}

const std::array<const Picture*, 10> DIGITS{&finished_forms::digit_0, &finished_forms::digit_1,
                                            &finished_forms::digit_2, &finished_forms::digit_3,
                                            &finished_forms::digit_4, &finished_forms::digit_5,
                                            &finished_forms::digit_6, &finished_forms::digit_7,
                                            &finished_forms::digit_8, &finished_forms::digit_9};
const std::array<const Picture*, PIECE_COUNT + 1> ICONS{nullptr,
                                                        &finished_forms::king,
                                                        &finished_forms::queen,
                                                        &finished_forms::bishop,
                                                        &finished_forms::knight,
                                                        &finished_forms::rook};

int check_board(const group_look& look, const Image& expected, const Image& capture) {
    int differing = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            if (in_some_inside(x / SCALE, y / SCALE) || expected.at(x, y) == capture.at(x, y)) continue;
            if (differing++ == 0)
                std::fprintf(stderr, "outside the squares the capture differs first at (%d, %d): expected %06X, got %06X\n",
                             x, y, expected.at(x, y), capture.at(x, y));
        }
    if (differing != 0) {
        std::fprintf(stderr, "%d pixel(s) differ outside the squares\n", differing);
        return 1;
    }
    // A clue digit's 10 x 10 cell starts 3 pixels into the inside; the rest
    // of the inside keeps the square's colour, which the headless page shows
    // at the inside's corner.
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) {
            const std::uint32_t ground = expected.at(SCALE * inside_left(c), SCALE * inside_top(r));
            std::vector<int> seen;
            for (int digit = 0; digit <= 9; ++digit)
                if (inside_shows(capture, c, r, inside_with(*DIGITS[static_cast<std::size_t>(digit)], 3), look.clue,
                                 ground))
                    seen.push_back(digit);
            if (seen.size() == 1 && seen[0] <= 5) continue;
            if (seen.empty())
                std::fprintf(stderr, "square %s shows no clue digit\n", square_name(c, r).c_str());
            else
                std::fprintf(stderr, "square %s shows the digit %d\n", square_name(c, r).c_str(), seen[0]);
            describe_inside(capture, c, r, look.clue, ground);
            return 1;
        }
    return 0;
}

int find_pieces(const group_look& look, const Image& capture) {
    std::array<std::vector<std::string>, PIECE_COUNT + 1> found;
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c)
            for (int piece = 1; piece <= PIECE_COUNT; ++piece)
                if (inside_shows(capture, c, r, inside_with(*ICONS[static_cast<std::size_t>(piece)], 1), look.puzzle, 0))
                    found[static_cast<std::size_t>(piece)].push_back(square_name(c, r));
    std::string keys;
    for (int piece = 1; piece <= PIECE_COUNT; ++piece) {
        const auto& squares = found[static_cast<std::size_t>(piece)];
        if (squares.size() != 1) {
            std::fprintf(stderr, "piece %d shows on %zu squares in %06X on black\n", piece, squares.size(), look.puzzle);
            return 1;
        }
        keys += std::string(keys.empty() ? "" : " ") + static_cast<char>('0' + piece) + ' ' + squares[0][0] + ' ' +
                squares[0][1];
    }
    std::puts(keys.c_str());
    return 0;
}

int check_equal(const Image& expected, const Image& capture, int text_row) {
    const int top = text_row > 0 ? SCALE * 8 * (text_row - 1) : 0;
    const int bottom = text_row > 0 ? top + SCALE * 8 : HEIGHT;
    int differing = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            if (expected.at(x, y) == capture.at(x, y)) continue;
            if (differing++ == 0)
                std::fprintf(stderr, "the capture differs first at (%d, %d): expected %06X, got %06X\n", x, y,
                             expected.at(x, y), capture.at(x, y));
        }
    if (differing == 0) return 0;
    std::fprintf(stderr, "%d pixel(s) differ\n", differing);
    return 1;
}

int usage(const char* name) {
    std::fprintf(stderr,
                 "usage: %s page KEYS OUT.ppm | text MODE TEXT OUT.ppm | capture OUT.ppm |\n"
                 "       board GROUP_KEY EXPECTED.ppm CAPTURE.ppm | pieces GROUP_KEY CAPTURE.ppm |\n"
                 "       equal EXPECTED.ppm CAPTURE.ppm | row TEXT_ROW EXPECTED.ppm CAPTURE.ppm |\n"
                 "       shown EXPECTED.ppm X Y W H\n",
                 name);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage(argv[0]);
    const std::string command = argv[1];
    if (command == "page" && argc == 4) return write_game_page(argv[2], argv[3]);
    if (command == "text" && argc == 5) return write_text_page(std::atoi(argv[2]), argv[3], argv[4]);
    if (command == "capture" && argc == 3) return capture_screen(argv[2]);
    if (command == "board" && argc == 5) {
        const group_look* look = look_of(argv[2]);
        const auto expected = read_image(argv[3]);
        const auto capture = read_image(argv[4]);
        return look != nullptr && expected && capture ? check_board(*look, *expected, *capture) : 2;
    }
    if (command == "pieces" && argc == 4) {
        const group_look* look = look_of(argv[2]);
        const auto capture = read_image(argv[3]);
        return look != nullptr && capture ? find_pieces(*look, *capture) : 2;
    }
    if ((command == "equal" && argc == 4) || (command == "row" && argc == 5)) {
        const int text_row = command == "row" ? std::atoi(argv[2]) : 0;
        if (command == "row" && (text_row < 1 || text_row > rt::TEXT_ROWS)) return usage(argv[0]);
        const auto expected = read_image(argv[argc - 2]);
        const auto capture = read_image(argv[argc - 1]);
        return expected && capture ? check_equal(*expected, *capture, text_row) : 2;
    }
    if (command == "shown" && argc == 7) {
        const auto expected = read_image(argv[2]);
        return expected ? check_shown(*expected, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                                      std::atoi(argv[6]))
                        : 2;
    }
    return usage(argv[0]);
}
