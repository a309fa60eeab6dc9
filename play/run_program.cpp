// run_program.cpp: start-up, the adapter menu and the endless puzzle loop.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/program_state.h"
#include "drawing/board_screen.h"
#include "play/hidden_pieces.h"
#include "play/keys.h"
#include "play/program.h"
#include "screen/runtime.h"

namespace {

constexpr std::size_t MENU_ROW_BYTES = 31;
constexpr std::int16_t MENU_FIRST_ROW = 2;

// Code page 437 bytes, printed from text row 2 down; the column comes from
// selected_piece (6), so every row covers columns 6 to 36:
//   ╔═════════════════════════════╗
//   ║       Quillendarmotive      ║
//   ╚═════════════════════════════╝
//   ╔═════════════════════════════╗
//   ║   Select graphics adapter   ║
//   ╠═════╦═══════════════════════╣
//   ║     ║   CGA, Amstrad, PGC   ║   ...
//   ║ Esc ║         Exit          ║
//   ╚═════╩═══════════════════════╝
constexpr std::array<std::string_view, 22> MENU_ROWS{
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB",
    "\xBA       Quillendarmotive      \xBA",
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC",
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB",
    "\xBA   Select graphics adapter   \xBA",
    "\xCC\xCD\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB9",
    "\xBA     \xBA   CGA, Amstrad, PGC   \xBA",
    "\xBA     \xBA                       \xBA",
    "\xBA  1  \xBA Plantronics Colorplus \xBA",
    "\xBA     \xBA                       \xBA",
    "\xBA     \xBA       TGA, PCjr       \xBA",
    "\xCC\xCD\xCD\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB9",
    "\xBA     \xBA     EGA, MCGA, VGA    \xBA",
    "\xBA  2  \xBA                       \xBA",
    "\xBA     \xBA       AX, 8514        \xBA",
    "\xCC\xCD\xCD\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB9",
    "\xBA     \xBA  DCGA, Olivetti, GDC  \xBA",
    "\xBA  3  \xBA                       \xBA",
    "\xBA     \xBA     OGA, HGC, HICC    \xBA",
    "\xCC\xCD\xCD\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB9",
    "\xBA Esc \xBA         Exit          \xBA",
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC",
};

constexpr bool every_menu_row_fits() {
    for (const std::string_view row : MENU_ROWS)
        if (row.size() != MENU_ROW_BYTES) return false;
    return true;
}
static_assert(every_menu_row_fits(), "every menu row is 31 bytes, columns 6 to 36");

// The menu keys in the order they are compared, with the group each selects.
struct menu_choice {
    std::int32_t key_code;
    std::int16_t adapter_group;
};
constexpr std::array<menu_choice, 3> MENU_CHOICES{{{'1', 1}, {'2', 3}, {'3', 5}}};

void fill_square_codes() {
    vars.running_counter = 100;
    check_point();
    for (vars.outer_index = 1; vars.outer_index <= 8; ++vars.outer_index) {
        for (vars.inner_index = 1; vars.inner_index <= 8; ++vars.inner_index) {
            board_cell(square_codes, vars.outer_index, vars.inner_index) =
                static_cast<std::int16_t>(vars.running_counter + 1);
            check_point();
            ++vars.running_counter;
            check_point();
        }
        check_point();
    }
}

void print_menu() {
    std::int16_t row = MENU_FIRST_ROW;
    for (const std::string_view text : MENU_ROWS) {
        const std::string line(text);
        text_locate(row, vars.selected_piece, 0, 0, 0, LOCATE_ROW_GIVEN | LOCATE_COLUMN_GIVEN);
        check_point();
        text_make_fit(line);
        check_point();
        text_print(line, 0);
        check_point();
        text_print("", 1);
        check_point();
        ++row;
    }
}

// Polls until "1", "2" or "3" chooses a group; Esc ends the program. Keys
// typed before the menu stood are read first, in order.
void take_adapter_group(std::string& menu_key) {
    for (;;) {
        menu_key = key_read_buffered();
        check_point();
        for (const menu_choice& choice : MENU_CHOICES) {
            if (key_is(menu_key, choice.key_code)) {
                vars.adapter_group = choice.adapter_group;
                check_point();
                return;
            }
        }
        if (key_is(menu_key, KEY_ESC)) end_program();
        check_point();
    }
}

}  // namespace

void run_program() {
    reset_program_state();
    std::string menu_key;
    check_point();

    rt_set_icon(nullptr, nullptr, 0);
    check_point();
    rt_set_title("Quillendarmotive");
    check_point();
    rt_set_fullscreen(0, 0);
    check_point();

    fill_square_codes();
    screen_clear(0, 0, 0);
    check_point();
    clear_attack_counts();

    rnd_seed(rt_timer_seconds(0, 0), SEED_NUMBER_GIVEN);
    check_point();
    vars.selected_piece = 6;
    check_point();

    screen_set_mode(1, 0, 0, 0, 0, MODE_GIVEN);
    check_point();
    screen_set_width(0, 40, 25, 0, 0, WIDTH_COLUMNS_GIVEN | WIDTH_ROWS_GIVEN);
    check_point();
    screen_clear(0, 0, 0);
    check_point();

    print_menu();
    take_adapter_group(menu_key);

    for (;;) {
        screen_clear(0, 0, 0);
        check_point();
        draw_board_screen();
        check_point();
        play_puzzle();
        check_point();
    }
}
