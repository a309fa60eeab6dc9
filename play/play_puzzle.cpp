// play_puzzle.cpp: one puzzle, from the slots, the hidden pieces and the clue
// digits through the player's placements to a correct verdict.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "attack/attack_counters.h"
#include "common/group_settings.h"
#include "common/program_state.h"
#include "drawing/board_screen.h"
#include "drawing/glyphs.h"
#include "drawing/icons.h"
#include "play/hidden_pieces.h"
#include "play/keys.h"
#include "play/program.h"
#include "screen/runtime.h"

namespace {

// Index = the number drawn; the clue display uses 0 to 5, a rank 1 to 8.
constexpr std::array<procedure, 10> DIGITS{
    draw_digit_0, draw_digit_1, draw_digit_2, draw_digit_3, draw_digit_4,
    draw_digit_5, draw_digit_6, draw_digit_7, draw_digit_8, draw_digit_9};
// Index = file 1 (A) to 8 (H).
constexpr std::array<procedure, 9> FILE_LETTERS{
    nullptr,       draw_letter_a, draw_letter_b, draw_letter_c, draw_letter_d,
    draw_letter_e, draw_letter_f, draw_letter_g, draw_letter_h};
// King, Queen, Bishop, Knight, Rook: the order the counters run in.
constexpr std::array<procedure, PIECE_COUNT> ATTACK_COUNTERS{
    count_king_attacks, count_queen_attacks, count_bishop_attacks, count_knight_attacks, count_rook_attacks};

constexpr std::string_view CORRECT_VERDICT = "   C o n g r a t u l a t i o n  ! ! !   ";
constexpr std::string_view WRONG_VERDICT = " I n a c c u r a c y   a d m i t t e d .";
static_assert(CORRECT_VERDICT.size() == 40 && WRONG_VERDICT.size() == 40, "a verdict fills text row 4 exactly");

constexpr std::int32_t KEY_ENTER = 13;

constexpr std::int16_t SLOT_LEFT = 35;
constexpr std::int16_t FIRST_SLOT_TOP = 42;
constexpr std::int16_t SLOT_PITCH = 30;
constexpr std::int16_t ENTRY_BOX_LEFT = 269;
constexpr std::int16_t FILE_BOX_TOP = 87;
constexpr std::int16_t ENTRY_BOX_PITCH = 30;
constexpr std::int16_t RANK_BOX_TOP = FILE_BOX_TOP + ENTRY_BOX_PITCH;

void set_up_slots() {
    vars.origin_x = SLOT_LEFT;
    check_point();
    for (vars.origin_y = FIRST_SLOT_TOP; vars.origin_y <= FIRST_SLOT_TOP + 4 * SLOT_PITCH;
         vars.origin_y += SLOT_PITCH) {
        draw_slot_box();
        check_point();
        ++vars.origin_x;
        check_point();
        ++vars.origin_y;
        check_point();
        // The slot's piece follows from its place: King at the top, Rook at the bottom.
        PIECE_ICONS[index_of(static_cast<std::int16_t>((vars.origin_y - (FIRST_SLOT_TOP + 1)) / SLOT_PITCH + 1))]();
        check_point();
        --vars.origin_x;
        check_point();
        --vars.origin_y;
        check_point();
    }
    vars.origin_x = ENTRY_BOX_LEFT;
    check_point();
    for (vars.origin_y = FILE_BOX_TOP; vars.origin_y <= RANK_BOX_TOP; vars.origin_y += ENTRY_BOX_PITCH) {
        draw_slot_box();
        check_point();
    }
}

void clear_placements(piece_values& placed_column, piece_values& placed_row) {
    for (std::int16_t piece = KING; piece <= ROOK; ++piece) {
        placed_column[index_of(piece)] = 0;
        check_point();
    }
    for (std::int16_t piece = KING; piece <= ROOK; ++piece) {
        placed_row[index_of(piece)] = 0;
        check_point();
    }
}

void show_clues() {
    use_group_colour(&group_settings::clue);
    check_point();
    for (vars.outer_index = 1; vars.outer_index <= 8; ++vars.outer_index) {
        for (vars.inner_index = 1; vars.inner_index <= 8; ++vars.inner_index) {
            vars.origin_x = static_cast<std::int16_t>(17 * vars.inner_index + 84);
            check_point();
            vars.origin_y = static_cast<std::int16_t>(17 * vars.outer_index + 28);
            check_point();
            const std::int16_t clue = board_cell(attack_counts, vars.inner_index, vars.outer_index);
            if (clue >= 0 && clue <= 5) DIGITS[index_of(clue)]();
            check_point();
        }
        text_print("", 1);
        check_point();
    }
}

// Enter shows the solution and Esc ends the program in each of the three
// waits for a piece, a file or a rank.
void serve_common_keys(const std::string& key) {
    if (key_is(key, KEY_ENTER)) {
        reveal_solution();
        check_point();
    }
    if (key_is(key, KEY_ESC)) end_program();
}

// A piece key "1" to "5" counts only for a piece that has no file yet.
std::int16_t wait_for_piece(std::string& piece_key, const piece_values& placed_column) {
    for (;;) {
        piece_key = key_read_buffered();
        check_point();
        for (std::int16_t piece = KING; piece <= ROOK; ++piece)
            if (key_is(piece_key, '0' + piece) && placed_column[index_of(piece)] == 0) return piece;
        serve_common_keys(piece_key);
        check_point();
    }
}

// Polls until a key that counts as 1 to 8: the code first_code - 1 + n for
// one of the first codes. Returns n.
std::int16_t wait_for_entry(std::string& entry_key, std::initializer_list<std::int32_t> first_codes) {
    for (;;) {
        entry_key = key_read_buffered();
        check_point();
        for (std::int16_t n = 1; n <= 8; ++n)
            for (const std::int32_t first : first_codes)
                if (key_is(entry_key, first - 1 + n)) return n;
        serve_common_keys(entry_key);
        check_point();
    }
}

// "a" to "h" or "A" to "H": file 1 to 8.
std::int16_t wait_for_file(std::string& entry_key) { return wait_for_entry(entry_key, {'a', 'A'}); }

// "1" to "8": rank 1 to 8.
std::int16_t wait_for_rank(std::string& entry_key) { return wait_for_entry(entry_key, {'1'}); }

// The slot box at (ENTRY_BOX_LEFT, top), blanked and framed in the current
// colour, with the glyph two pixels in.
void fill_entry_box(std::int16_t top, procedure glyph) {
    vars.origin_x = ENTRY_BOX_LEFT;
    check_point();
    vars.origin_y = top;
    check_point();
    draw_slot_box();
    check_point();
    vars.origin_x = static_cast<std::int16_t>(vars.origin_x + 2);
    check_point();
    vars.origin_y = static_cast<std::int16_t>(vars.origin_y + 2);
    check_point();
    glyph();
    check_point();
    vars.origin_x = static_cast<std::int16_t>(vars.origin_x - 2);
    check_point();
    vars.origin_y = static_cast<std::int16_t>(vars.origin_y - 2);
    check_point();
}

void highlight_slot(std::int16_t piece) {
    vars.selected_piece = piece;
    check_point();
    vars.origin_x = SLOT_LEFT + 1;
    check_point();
    vars.origin_y = static_cast<std::int16_t>(FIRST_SLOT_TOP + 1 + SLOT_PITCH * (piece - 1));
    check_point();
    PIECE_ICONS[index_of(piece)]();
    check_point();
}

// The piece on the square of its file and rank; rank 1 is the bottom row.
void draw_placement(std::int16_t piece, std::int16_t file, std::int16_t rank) {
    vars.origin_x = static_cast<std::int16_t>(17 * file + 83);
    check_point();
    vars.origin_y = static_cast<std::int16_t>(180 - 17 * rank);
    check_point();
    draw_piece_on_square(piece);
}

bool every_piece_placed(const piece_values& placed_row) {
    for (std::int16_t piece = KING; piece <= ROOK; ++piece)
        if (placed_row[index_of(piece)] == 0) return false;
    return true;
}

// Every piece on its own hidden square; placed ranks count from the bottom,
// hidden rows from the top.
bool placement_correct(const piece_values& placed_column, const piece_values& placed_row) {
    for (std::int16_t piece = KING; piece <= ROOK; ++piece)
        if (placed_column[index_of(piece)] != hidden_column(piece) || hidden_row(piece) != 9 - placed_row[index_of(piece)])
            return false;
    return true;
}

void show_verdict(std::string_view verdict) {
    const std::string text(verdict);
    text_locate(4, 0, 0, 0, 0, LOCATE_ROW_GIVEN);
    check_point();
    text_make_fit(text);
    check_point();
    text_print(text, 0);
    check_point();
    text_print("", 1);
    check_point();
}

// Any key, Esc and Enter included, ends the verdict.
void wait_for_any_key() {
    for (;;) {
        if (string_not_equal(key_read_buffered(), "") != 0) return;
        check_point();
    }
}

// The same puzzle on a cleared screen: slots first, then the board screen,
// whose mode call keeps the screen as it is, then the same clues.
void redraw_for_retry(piece_values& placed_column, piece_values& placed_row) {
    screen_clear(0, 0, 0);
    check_point();
    use_group_colour(&group_settings::puzzle);
    check_point();
    clear_placements(placed_column, placed_row);
    set_up_slots();
    draw_board_screen();
    check_point();
    show_clues();
}

}  // namespace

void play_puzzle() {
    // The key of the piece wait outlives the call; the file and rank key do not.
    static std::string piece_key;
    std::string entry_key;
    piece_values placed_column{};
    piece_values placed_row{};
    piece_values hidden_code{};
    difference_table forbidden_differences;
    check_point();

    set_up_slots();
    clear_placements(placed_column, placed_row);
    place_hidden_pieces(hidden_code, forbidden_differences);
    for (const procedure count_attacks : ATTACK_COUNTERS) {
        count_attacks();
        check_point();
    }
    show_clues();

    for (;;) {
        use_group_colour(&group_settings::highlight);
        check_point();

        const std::int16_t piece = wait_for_piece(piece_key, placed_column);
        highlight_slot(piece);

        const std::int16_t file = wait_for_file(entry_key);
        placed_column[index_of(piece)] = file;
        check_point();
        fill_entry_box(FILE_BOX_TOP, FILE_LETTERS[index_of(file)]);

        const std::int16_t rank = wait_for_rank(entry_key);
        placed_row[index_of(piece)] = rank;
        check_point();
        fill_entry_box(RANK_BOX_TOP, DIGITS[index_of(rank)]);
        draw_placement(piece, file, rank);

        if (!every_piece_placed(placed_row)) continue;

        const bool correct = placement_correct(placed_column, placed_row);
        show_verdict(correct ? CORRECT_VERDICT : WRONG_VERDICT);
        wait_for_any_key();
        check_point();
        if (correct) {
            clear_attack_counts();
            clear_placements(placed_column, placed_row);
            return;
        }
        redraw_for_retry(placed_column, placed_row);
    }
}
