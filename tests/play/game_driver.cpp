// game_driver.cpp: the headless game runs and the page readers of the play
// tests.
#include "tests/play/game_driver.h"

#include <cstdlib>
#include <sstream>

#include "play/program.h"
#include "screen/runtime.h"
#include "tests/drawing/finished_forms.h"
#include "tests/support/run_options.h"

namespace play_test {

using test_support::Picture;

void press(std::string_view keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(keys[i]);
        std::uint8_t scan = 0;
        if (code == 0 && i + 1 < keys.size()) scan = static_cast<std::uint8_t>(keys[++i]);
        EXPECT_TRUE(rt::key_press(code, scan)) << "key " << int{code} << "/" << int{scan} << " was dropped";
    }
}

std::string extended(std::uint8_t scan) { return std::string{'\0', static_cast<char>(scan)}; }

GameRun run_game(const std::vector<Step>& steps, const GameOptions& options) {
    rt::reset(test_support::headless_options(options.time_of_day));
    reset_program_state();
    press(options.typed_ahead);

    GameRun run;
    std::size_t next_step = 0;
    bool closing = false;
    rt::set_idle_hook([&] {
        if (++run.idle_polls > options.max_idle_polls) {
            ADD_FAILURE() << "the program still polls for keys after " << options.max_idle_polls << " idle polls";
            program_ended = 1;
            rt_stop_program();
        }
        if (next_step < steps.size()) {
            steps[next_step++]();
        } else if (!closing) {
            closing = true;
            rt::close_request();
        }
    });
    run.result = rt::run_here(options.program != nullptr ? options.program : run_program);
    rt::set_idle_hook(nullptr);
    run.last_page = rt::snapshot();
    EXPECT_EQ(next_step, steps.size()) << "the run ended before all its steps ran";
    return run;
}

std::array<square, PIECE_COUNT + 1> hidden_squares() {
    std::array<square, PIECE_COUNT + 1> squares{};
    for (int piece = KING; piece <= ROOK; ++piece) squares[piece] = {hidden_column(piece), hidden_row(piece)};
    return squares;
}

std::vector<square> all_squares() {
    std::vector<square> squares;
    for (int column = 1; column <= 8; ++column)
        for (int row = 1; row <= 8; ++row) squares.push_back({column, row});
    return squares;
}

board_grid filled_square_codes() {
    board_grid codes{};
    for (const square at : all_squares()) codes[at.column][at.row] = static_cast<std::int16_t>(code_of(at));
    return codes;
}

bool share_a_line(square a, square b) {
    const int dc = std::abs(a.column - b.column);
    const int dr = std::abs(a.row - b.row);
    return dc == 0 || dr == 0 || dc == dr;
}

bool knight_move_apart(square a, square b) {
    const int dc = std::abs(a.column - b.column);
    const int dr = std::abs(a.row - b.row);
    return (dc == 1 && dr == 2) || (dc == 2 && dr == 1);
}

std::string placement_keys(int piece, square at) {
    return {static_cast<char>('0' + piece), static_cast<char>('a' + at.column - 1), static_cast<char>('0' + 9 - at.row)};
}

std::string placement_keys(const std::array<square, PIECE_COUNT + 1>& at) {
    std::string keys;
    for (int piece = KING; piece <= ROOK; ++piece) keys += placement_keys(piece, at[piece]);
    return keys;
}

namespace {

bool attacks(int piece, square from, square to) {
    const int dc = std::abs(to.column - from.column);
    const int dr = std::abs(to.row - from.row);
    if (dc == 0 && dr == 0) return false;
    const bool line = dc == 0 || dr == 0;
    const bool diagonal = dc == dr;
    switch (piece) {
        case KING: return dc <= 1 && dr <= 1;
        case QUEEN: return line || diagonal;
        case BISHOP: return diagonal;
        case KNIGHT: return (dc == 1 && dr == 2) || (dc == 2 && dr == 1);
        case ROOK: return line;
        default: return false;
    }
}

}  // namespace

board_grid expected_clues(const std::array<square, PIECE_COUNT + 1>& hidden) {
    board_grid clues{};
    for (int column = 1; column <= 8; ++column)
        for (int row = 1; row <= 8; ++row)
            for (int piece = KING; piece <= ROOK; ++piece)
                if (attacks(piece, hidden[piece], {column, row})) ++clues[column][row];
    return clues;
}

const std::array<Picture, PIECE_COUNT + 1> ICON_PICTURES{
    Picture{}, finished_forms::king, finished_forms::queen, finished_forms::bishop, finished_forms::knight,
    finished_forms::rook};
const std::array<Picture, 10> DIGIT_PICTURES{
    finished_forms::digit_0, finished_forms::digit_1, finished_forms::digit_2, finished_forms::digit_3,
    finished_forms::digit_4, finished_forms::digit_5, finished_forms::digit_6, finished_forms::digit_7,
    finished_forms::digit_8, finished_forms::digit_9};
const std::array<Picture, 9> LETTER_PICTURES{
    Picture{},               finished_forms::letter_a, finished_forms::letter_b, finished_forms::letter_c,
    finished_forms::letter_d, finished_forms::letter_e, finished_forms::letter_f, finished_forms::letter_g,
    finished_forms::letter_h};

int square_left(int column) { return 82 + 17 * column; }
int square_top(int row) { return 26 + 17 * row; }

Picture square_with_icon(int piece) {
    Picture inside(16, std::string(16, '.'));
    for (std::size_t y = 0; y < 14; ++y) inside[y + 1].replace(1, 14, ICON_PICTURES[piece][y]);
    return inside;
}

namespace {

// The picture's '#' pixels all in one colour other than `ground`, its '.'
// pixels all `ground`: that colour, else -1.
int matched_colour(const rt::PageSnapshot& page, int left, int top, const Picture& picture, int ground) {
    int colour = -1;
    for (std::size_t y = 0; y < picture.size(); ++y) {
        for (std::size_t x = 0; x < picture[y].size(); ++x) {
            const int got = page.pixel(left + static_cast<int>(x), top + static_cast<int>(y));
            if (picture[y][x] == '.') {
                if (got != ground) return -1;
            } else if (colour == -1) {
                if (got == ground) return -1;
                colour = got;
            } else if (got != colour) {
                return -1;
            }
        }
    }
    return colour;
}

}  // namespace

std::optional<icon_seen> icon_on_square(const rt::PageSnapshot& page, square at) {
    const int left = square_left(at.column);
    const int top = square_top(at.row);
    for (int piece = KING; piece <= ROOK; ++piece) {
        const int colour = matched_colour(page, left, top, square_with_icon(piece), 0);
        if (colour >= 0) return icon_seen{piece, colour};
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> clue_on_square(const rt::PageSnapshot& page, square at) {
    // The digit's cell is offsets 1 to 10 from (17c + 84, 17r + 28); the
    // square's top left inner pixel is outside it and shows the ground.
    const int ground = page.pixel(square_left(at.column), square_top(at.row));
    for (int digit = 0; digit <= 9; ++digit) {
        const int colour =
            matched_colour(page, 17 * at.column + 85, 17 * at.row + 29, DIGIT_PICTURES[digit], ground);
        if (colour >= 0) return std::pair{digit, colour};
    }
    return std::nullopt;
}

std::vector<std::uint8_t> text_row_pixels(const rt::PageSnapshot& page, int row) {
    const auto first = page.pixels.begin() + (row - 1) * 8 * rt::PAGE_WIDTH;
    return {first, first + 8 * rt::PAGE_WIDTH};
}

namespace {
int reference_mode = 0;
std::string reference_text;

void print_reference_text() {
    screen_set_mode(reference_mode, 0, 0, 0, 0, MODE_GIVEN);
    text_locate(4, 1, 0, 0, 0, LOCATE_ROW_GIVEN | LOCATE_COLUMN_GIVEN);
    text_print(reference_text, 0);
}
}  // namespace

std::vector<std::uint8_t> reference_text_row(int mode, const std::string& text) {
    rt::reset(test_support::headless_options(FIXED_TIME_OF_DAY));
    reference_mode = mode;
    reference_text = text;
    rt::run_here(print_reference_text);
    return text_row_pixels(rt::snapshot(), 4);
}

::testing::AssertionResult pages_equal_except(const rt::PageSnapshot& expected, const rt::PageSnapshot& got,
                                              const std::vector<rectangle>& allowed) {
    std::ostringstream diffs;
    int mismatches = 0;
    for (int y = 0; y < rt::PAGE_HEIGHT; ++y) {
        for (int x = 0; x < rt::PAGE_WIDTH; ++x) {
            if (expected.pixel(x, y) == got.pixel(x, y)) continue;
            bool inside = false;
            for (const rectangle& r : allowed)
                inside = inside || (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom);
            if (inside) continue;
            if (++mismatches <= 10)
                diffs << "\n  (" << x << ", " << y << "): expected " << int{expected.pixel(x, y)} << ", got "
                      << int{got.pixel(x, y)};
        }
    }
    if (expected.mode != got.mode) diffs << "\n  mode " << expected.mode << " became " << got.mode;
    if (mismatches == 0 && expected.mode == got.mode) return ::testing::AssertionSuccess();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string stem = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "page";
    const std::string path = test_support::failure_image_path(stem + ".got");
    test_support::write_page_image(got, path);
    test_support::write_page_image(expected, test_support::failure_image_path(stem + ".expected"));
    return ::testing::AssertionFailure() << mismatches << " pixel(s) differ" << diffs.str() << "\n  page written to "
                                         << path;
}

}  // namespace play_test
