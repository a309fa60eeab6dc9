// page.cpp: the screen page: modes, clearing, lines, boxes, pixels, text and
// the VGA ports. Every operation takes the page lock once.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "screen/font.h"
#include "screen/palette.h"
#include "screen/runtime_internal.h"

namespace rt::detail {

std::mutex page_and_window_lock;
Page page;

namespace {

__extension__ typedef __int128 wide_int;

constexpr int TEXT_VIEW_TOP = 1;
constexpr int TEXT_VIEW_BOTTOM = 24;  // row 25 lies below the text view and never scrolls
constexpr std::size_t TEXT_ROW_BYTES = std::size_t{8} * PAGE_WIDTH;
constexpr std::size_t TEXT_VIEW_ROWS = TEXT_VIEW_BOTTOM - TEXT_VIEW_TOP + 1;

void fill_palette(Palette& palette, PaletteSource source) {
    const Palette& full = default_palette();
    palette.fill(0);
    switch (source) {
        case PaletteSource::classic_16:
            std::copy_n(full.begin(), 16, palette.begin());
            break;
        case PaletteSource::cga_4:
            palette[0] = full[0];
            palette[1] = full[3];
            palette[2] = full[5];
            palette[3] = full[7];
            break;
        case PaletteSource::default_256:
            palette = full;
            break;
    }
}

// A fresh page of the mode; the caller holds the lock.
void make_page(const Mode& mode) {
    page.mode = &mode;
    page.pixels.fill(0);
    fill_palette(page.palette, mode.palette);
    page.foreground = mode.foreground;
    page.background = mode.background;
    page.text_row = 1;
    page.text_column = 1;
    page.pending_wrap = false;
    page.cursor_x = PAGE_WIDTH / 2;
    page.cursor_y = PAGE_HEIGHT / 2;
    page.ports = VgaPorts{};
    ++page.version;
}

std::uint8_t masked(int colour) { return static_cast<std::uint8_t>(colour & page.mode->colour_mask); }

void put(std::int64_t x, std::int64_t y, std::uint8_t colour) {
    page.pixels[static_cast<std::size_t>(y * PAGE_WIDTH + x)] = colour;
}

// n / d rounded half away from zero, for d > 0, exactly.
std::int64_t divide_rounded(wide_int n, wide_int d) {
    const wide_int magnitude = n < 0 ? -n : n;
    const wide_int q = (2 * magnitude + d) / (2 * d);
    return static_cast<std::int64_t>(n < 0 ? -q : q);
}

// One pixel per step along the longer axis; the other coordinate is the
// exact start + i * slope rounded half away from zero. Only the steps whose
// major coordinate lies on the page are visited, so huge lines cost no more
// than the page is wide.
void plot_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::uint8_t colour) {
    const std::int64_t dx = x2 - x1;
    const std::int64_t dy = y2 - y1;
    const bool x_major = std::abs(dx) >= std::abs(dy);
    // Name the axes major (m) and minor (n).
    const std::int64_t m1 = x_major ? x1 : y1;
    const std::int64_t n1 = x_major ? y1 : x1;
    const std::int64_t dm = x_major ? dx : dy;
    const std::int64_t dn = x_major ? dy : dx;
    const std::int64_t m_limit = (x_major ? PAGE_WIDTH : PAGE_HEIGHT) - 1;
    const std::int64_t n_limit = (x_major ? PAGE_HEIGHT : PAGE_WIDTH) - 1;
    const std::int64_t steps = std::abs(dm);
    const std::int64_t sm = dm < 0 ? -1 : 1;

    // Steps i in [first, last] keep m1 + i * sm within 0 .. m_limit.
    const std::int64_t first = std::max<std::int64_t>(0, sm > 0 ? -m1 : m1 - m_limit);
    const std::int64_t last = std::min<std::int64_t>(steps, sm > 0 ? m_limit - m1 : m1);
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t n =
            steps == 0 ? n1 : divide_rounded(wide_int{n1} * steps + wide_int{i} * dn, wide_int{steps});
        if (n < 0 || n > n_limit) continue;
        const std::int64_t m = m1 + i * sm;
        if (x_major)
            put(m, n, colour);
        else
            put(n, m, colour);
    }
}

void fill_box(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::uint8_t colour) {
    const std::int64_t left = std::max<std::int64_t>(0, std::min(x1, x2));
    const std::int64_t right = std::min<std::int64_t>(PAGE_WIDTH - 1, std::max(x1, x2));
    const std::int64_t top = std::max<std::int64_t>(0, std::min(y1, y2));
    const std::int64_t bottom = std::min<std::int64_t>(PAGE_HEIGHT - 1, std::max(y1, y2));
    for (std::int64_t y = top; y <= bottom; ++y)
        for (std::int64_t x = left; x <= right; ++x) put(x, y, colour);
}

// ---- text ----

void draw_cell(int row, int column, std::uint8_t code) {
    const Glyph& glyph = cp437_font[code];
    const std::uint8_t fg = masked(page.foreground);
    const std::uint8_t bg = masked(page.background);
    const int left = (column - 1) * 8;
    const int top = (row - 1) * 8;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) put(left + c, top + r, (glyph[r] & (0x80 >> c)) != 0 ? fg : bg);
}

std::uint8_t* text_view() { return page.pixels.data() + (TEXT_VIEW_TOP - 1) * TEXT_ROW_BYTES; }

void scroll_text_view() {
    std::uint8_t* view = text_view();
    std::memmove(view, view + TEXT_ROW_BYTES, (TEXT_VIEW_ROWS - 1) * TEXT_ROW_BYTES);
    std::memset(view + (TEXT_VIEW_ROWS - 1) * TEXT_ROW_BYTES, masked(page.background), TEXT_ROW_BYTES);
}

// Column 1 of the next row; below the text view (from row 24, or from row 25)
// the view scrolls and the cursor stays on its last row.
void new_line() {
    page.text_column = 1;
    page.pending_wrap = false;
    if (page.text_row < TEXT_VIEW_BOTTOM) {
        ++page.text_row;
    } else {
        scroll_text_view();
        page.text_row = TEXT_VIEW_BOTTOM;
    }
}

void clear_page(std::uint8_t colour, bool text_view_only) {
    if (text_view_only)
        std::memset(text_view(), colour, TEXT_VIEW_ROWS * TEXT_ROW_BYTES);
    else
        page.pixels.fill(colour);
    page.text_row = TEXT_VIEW_TOP;
    page.text_column = 1;
    page.pending_wrap = false;
    page.cursor_x = PAGE_WIDTH / 2;
    page.cursor_y = PAGE_HEIGHT / 2;
}

// Codes below 32 that act; the others show their glyph.
bool control_code(std::uint8_t code) {
    switch (code) {
        case 7:  // bell: no sound here
            return true;
        case 9:
            page.pending_wrap = false;
            page.text_column = (page.text_column - 1) / 8 * 8 + 9;
            if (page.text_column > TEXT_COLUMNS) new_line();
            return true;
        case 10:
        case 13:
            new_line();
            return true;
        case 11:
            page.pending_wrap = false;
            page.text_row = TEXT_VIEW_TOP;
            page.text_column = 1;
            return true;
        case 12:
            clear_page(masked(page.background), false);
            return true;
        case 28:
            page.pending_wrap = false;
            page.text_column = std::min(page.text_column + 1, TEXT_COLUMNS);
            return true;
        case 29:
            page.pending_wrap = false;
            page.text_column = std::max(page.text_column - 1, 1);
            return true;
        case 30:
            page.pending_wrap = false;
            page.text_row = std::max(page.text_row - 1, TEXT_VIEW_TOP);
            return true;
        case 31:
            // Stops at the bottom of the text view; row 25 below it stays.
            page.pending_wrap = false;
            if (page.text_row < TEXT_VIEW_BOTTOM) ++page.text_row;
            return true;
        default:
            return false;
    }
}

}  // namespace

void reset_page() {
    std::lock_guard lock(page_and_window_lock);
    make_page(*find_mode(0));
}

}  // namespace rt::detail

using namespace rt::detail;

// ---- screen ---------------------------------------------------------------

void screen_set_mode(std::int32_t mode, std::int32_t, std::int32_t active_page, std::int32_t visual_page,
                     std::int32_t, std::uint32_t flags) {
    const Mode* current;
    {
        std::lock_guard lock(page_and_window_lock);
        current = page.mode;
    }
    const Mode* wanted = (flags & MODE_GIVEN) != 0 ? find_mode(mode) : current;
    // One page only: any other active or visual page is refused.
    if (wanted == nullptr || ((flags & MODE_ACTIVE_PAGE_GIVEN) != 0 && active_page != 0) ||
        ((flags & MODE_VISUAL_PAGE_GIVEN) != 0 && visual_page != 0)) {
        rt_raise_error(ERROR_ILLEGAL_FUNCTION_CALL);
        return;
    }
    if (wanted == current) return;
    const DisplayHold hold;
    std::lock_guard lock(page_and_window_lock);
    make_page(*wanted);
}

void screen_set_width(std::int32_t target, std::int32_t columns, std::int32_t rows, std::int32_t, std::int32_t,
                      std::uint32_t flags) {
    // Every screen here is the 40 x 25 grid; asking for it changes nothing,
    // any other grid is not offered.
    const bool bad_columns = (flags & WIDTH_COLUMNS_GIVEN) != 0 && columns != rt::TEXT_COLUMNS;
    const bool bad_rows = (flags & WIDTH_ROWS_GIVEN) != 0 && rows != rt::TEXT_ROWS;
    if (target != 0 || bad_columns || bad_rows) rt_raise_error(ERROR_ILLEGAL_FUNCTION_CALL);
}

void screen_clear(std::int32_t mode, std::int32_t colour, std::uint32_t flags) {
    if (error_pending()) return;
    std::lock_guard lock(page_and_window_lock);
    const bool bad_mode = (flags & CLEAR_MODE_GIVEN) != 0 && (mode < 0 || mode > 2);
    const bool bad_colour = (flags & CLEAR_COLOUR_GIVEN) != 0 && (colour < 0 || colour > page.mode->colour_mask);
    if (bad_mode || bad_colour) {
        rt_raise_error(ERROR_ILLEGAL_FUNCTION_CALL);
        return;
    }
    const int fill = (flags & CLEAR_COLOUR_GIVEN) != 0 ? colour : page.background;
    // Mode 2 clears the text view only; 0 and 1 (no graphics view is ever
    // set) the whole screen.
    clear_page(masked(fill), (flags & CLEAR_MODE_GIVEN) != 0 && mode == 2);
    ++page.version;
}

// ---- drawing --------------------------------------------------------------

void draw_line_box(float x1, float y1, float x2, float y2, std::int32_t colour, std::int32_t kind, std::int32_t,
                   std::uint32_t flags) {
    std::lock_guard lock(page_and_window_lock);
    if (page.mode->text_screen || kind < KIND_LINE || kind > KIND_FILLED_BOX) {
        rt_raise_error(ERROR_ILLEGAL_FUNCTION_CALL);
        return;
    }
    float ax = page.cursor_x;
    float ay = page.cursor_y;
    if ((flags & LINE_FIRST_POINT_GIVEN) != 0) {
        const bool relative = (flags & LINE_FIRST_POINT_RELATIVE) != 0;
        ax = relative ? page.cursor_x + x1 : x1;
        ay = relative ? page.cursor_y + y1 : y1;
    }
    const bool second_relative = (flags & LINE_SECOND_POINT_RELATIVE) != 0;
    const float bx = second_relative ? page.cursor_x + x2 : x2;
    const float by = second_relative ? page.cursor_y + y2 : y2;
    const std::uint8_t c = masked((flags & LINE_COLOUR_GIVEN) != 0 ? colour : page.foreground);

    // Every line is solid: styles are not drawn.
    const std::int64_t px1 = rt_round_to_int32(ax), py1 = rt_round_to_int32(ay);
    const std::int64_t px2 = rt_round_to_int32(bx), py2 = rt_round_to_int32(by);
    switch (kind) {
        case KIND_LINE:
            plot_line(px1, py1, px2, py2, c);
            break;
        case KIND_BOX:
            plot_line(px1, py1, px2, py1, c);
            plot_line(px2, py1, px2, py2, c);
            plot_line(px2, py2, px1, py2, c);
            plot_line(px1, py2, px1, py1, c);
            break;
        default:
            fill_box(px1, py1, px2, py2, c);
            break;
    }
    page.cursor_x = bx;
    page.cursor_y = by;
    ++page.version;
}

void draw_pixel(float x, float y, std::int32_t colour, std::uint32_t flags) {
    if (error_pending()) return;
    std::lock_guard lock(page_and_window_lock);
    if (page.mode->text_screen) {
        rt_raise_error(ERROR_ILLEGAL_FUNCTION_CALL);
        return;
    }
    if ((flags & PIXEL_RELATIVE) != 0) {
        x += page.cursor_x;
        y += page.cursor_y;
    }
    page.cursor_x = x;
    page.cursor_y = y;
    const std::int32_t px = rt_round_to_int32(x);
    const std::int32_t py = rt_round_to_int32(y);
    if (px < 0 || px >= rt::PAGE_WIDTH || py < 0 || py >= rt::PAGE_HEIGHT) return;
    put(px, py, masked((flags & PIXEL_COLOUR_GIVEN) != 0 ? colour : page.foreground));
    ++page.version;
}

// ---- text -----------------------------------------------------------------

void text_locate(std::int32_t row, std::int32_t column, std::int32_t, std::int32_t, std::int32_t,
                 std::uint32_t flags) {
    if (error_pending()) return;
    // The cursor's look is not shown, so its arguments are ignored.
    const bool bad_row = (flags & LOCATE_ROW_GIVEN) != 0 && (row < 1 || row > rt::TEXT_ROWS);
    const bool bad_column = (flags & LOCATE_COLUMN_GIVEN) != 0 && (column < 1 || column > rt::TEXT_COLUMNS);
    if (bad_row || bad_column) {
        rt_raise_error(ERROR_ILLEGAL_FUNCTION_CALL);
        return;
    }
    std::lock_guard lock(page_and_window_lock);
    if ((flags & LOCATE_ROW_GIVEN) != 0) page.text_row = row;
    if ((flags & LOCATE_COLUMN_GIVEN) != 0) page.text_column = column;
    page.pending_wrap = false;
}

void text_make_fit(const std::string& text) {
    std::lock_guard lock(page_and_window_lock);
    if (!page.pending_wrap && page.text_column > 1 &&
        static_cast<std::size_t>(page.text_column - 1) + text.size() > static_cast<std::size_t>(rt::TEXT_COLUMNS)) {
        new_line();
        ++page.version;
    }
}

void text_print(const std::string& text, std::int32_t line_end) {
    if (error_pending()) return;
    std::lock_guard lock(page_and_window_lock);
    bool line_ended = false;  // the last byte filled column 40 and moved on already
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(text[i]);
        line_ended = false;
        if (code < 32 && control_code(code)) continue;
        if (page.pending_wrap) new_line();
        draw_cell(page.text_row, page.text_column, code);
        if (page.text_column < rt::TEXT_COLUMNS) {
            ++page.text_column;
        } else if (i + 1 < text.size() || line_end != 0) {
            new_line();
            line_ended = true;
        } else {
            page.pending_wrap = true;
        }
    }
    if (line_end != 0 && !line_ended) new_line();
    ++page.version;
}

// ---- ports ----------------------------------------------------------------

void rt_port_out(std::int32_t port, std::int32_t value) {
    const auto p = static_cast<std::uint16_t>(port);
    const auto v = static_cast<std::uint8_t>(value);
    std::lock_guard lock(page_and_window_lock);
    VgaPorts& ports = page.ports;
    switch (p) {
        case 0x3C0:
            ports.blink = static_cast<std::uint8_t>(v & 8);
            break;
        case 0x3C7:
            ports.read_index = v;
            // The next data write still starts a new colour at red.
            ports.component = 0;
            break;
        case 0x3C8:
            ports.write_index = v;
            ports.component = 0;
            break;
        case 0x3C9:
            ports.rgb[static_cast<std::size_t>(ports.component)] = static_cast<std::uint8_t>(v & 63);
            if (++ports.component == 3) {
                page.palette[ports.write_index] = dac_to_rgb(ports.rgb[0], ports.rgb[1], ports.rgb[2]);
                ++ports.write_index;
                ports.component = 0;
                ++page.version;
            }
            break;
        default:
            break;  // no other port has any effect here
    }
}

// ---- the page as others see it --------------------------------------------

rt::PageSnapshot rt::snapshot() {
    PageSnapshot s;
    std::lock_guard lock(page_and_window_lock);
    s.mode = page.mode->number;
    s.pixels.assign(page.pixels.begin(), page.pixels.end());
    s.palette = page.palette;
    s.text_row = page.text_row;
    s.text_column = page.text_column;
    s.pending_wrap = page.pending_wrap;
    s.cursor_x = page.cursor_x;
    s.cursor_y = page.cursor_y;
    s.version = page.version;
    return s;
}

rt::PortSettings rt::port_settings() {
    std::lock_guard lock(page_and_window_lock);
    return PortSettings{page.ports.blink, page.ports.read_index};
}

void rt::convert_page(const std::uint8_t* pixels, const Palette& palette, std::uint32_t* out) {
    for (int i = 0; i < PAGE_BYTES; ++i) out[i] = palette[pixels[i]];
}
