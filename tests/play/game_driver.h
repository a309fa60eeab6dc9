// game_driver.h: runs the game headless from a script of keys, and reads the
// puzzle screen back from the page (icons, clue digits, text rows).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_state.h"
#include "screen/runtime_control.h"
#include "tests/support/page_picture.h"

namespace play_test {

// 12:34:56.5 on the frozen clock: every run draws the same puzzles.
inline constexpr double FIXED_TIME_OF_DAY = 45296.5;

// A number of runs sized for this build. The sanitizer builds look for
// memory, undefined-behaviour and thread faults, which show in far fewer
// runs, and run many times slower.
constexpr int per_build([[maybe_unused]] int normal, [[maybe_unused]] int address_sanitizer,
                        [[maybe_unused]] int thread_sanitizer) {
#if defined(__SANITIZE_THREAD__)
    return thread_sanitizer;
#elif defined(__SANITIZE_ADDRESS__)
    return address_sanitizer;
#else
    return normal;
#endif
}

// The two verdict lines, 40 characters each.
inline const std::string CORRECT = "   C o n g r a t u l a t i o n  ! ! !   ";
inline const std::string WRONG = " I n a c c u r a c y   a d m i t t e d .";

inline constexpr std::uint8_t KEY_ENTER = 13;
inline constexpr std::uint8_t KEY_ESC = 27;
inline constexpr std::uint8_t SCAN_UP = 0x48;
inline constexpr std::uint8_t SCAN_F1 = 0x3B;

// Each byte one ordinary key; "\x00" followed by a byte is an extended key
// with that scan code. Fails the test when the key buffer drops a key.
void press(std::string_view keys);
// The extended key with this scan code (character code 0).
std::string extended(std::uint8_t scan);

// One step runs at each idle poll: the program waits for a key and none is
// buffered, so the screen is complete for that wait.
using Step = std::function<void()>;

struct GameRun {
    rt::RunResult result;
    int idle_polls = 0;
    rt::PageSnapshot last_page;  // the page when the run ended
};

struct GameOptions {
    std::string typed_ahead;  // pressed before the program starts
    rt::Program program = nullptr;  // run_program when null
    double time_of_day = FIXED_TIME_OF_DAY;
    int max_idle_polls = 100;
};

// A fresh runtime with a frozen clock and fresh program state; runs the
// program on this thread, the steps at successive idle polls and, once they
// are used up, a close request. A run that keeps polling past the limit fails
// the test and is stopped.
GameRun run_game(const std::vector<Step>& steps, const GameOptions& options = {});

// ---- what the test knows of the puzzle ---------------------------------

struct square {
    int column;  // 1 = file A
    int row;     // 1 = rank 8, from the top
    bool operator==(const square&) const = default;
};
std::array<square, PIECE_COUNT + 1> hidden_squares();  // index = piece
// The square code: 100 + 8 x (column - 1) + row.
inline int code_of(square at) { return 100 + 8 * (at.column - 1) + at.row; }
// The 64 squares, column by column.
std::vector<square> all_squares();
// square_codes as the main program fills it: the code of every square.
board_grid filled_square_codes();
// On one file, rank or diagonal; a square shares one with itself.
bool share_a_line(square a, square b);
bool knight_move_apart(square a, square b);
// "1a8"-style keys placing `piece` on `at`.
std::string placement_keys(int piece, square at);
// Keys placing all five pieces on these squares (index = piece).
std::string placement_keys(const std::array<square, PIECE_COUNT + 1>& at);

// Attack counts worked out from the hidden squares by the rules of chess
// (lines never blocked), as the test's own reference: [column][row].
board_grid expected_clues(const std::array<square, PIECE_COUNT + 1>& hidden);

// ---- reading the page ------------------------------------------------------

// Pictures of the 14 x 14 icons (index = piece) and the 10 x 10 digits and
// file letters, '#' the drawn colour, '.' untouched.
extern const std::array<test_support::Picture, PIECE_COUNT + 1> ICON_PICTURES;
extern const std::array<test_support::Picture, 10> DIGIT_PICTURES;
extern const std::array<test_support::Picture, 9> LETTER_PICTURES;  // 1 = A

// The 16 x 16 inside of a square as a picture: a black ring round the icon.
test_support::Picture square_with_icon(int piece);
// The top left pixel of a square's 16 x 16 inside.
int square_left(int column);
int square_top(int row);

struct icon_seen {
    int piece;   // 1 to 5
    int colour;
};
// The icon a square shows on black inside its grid lines, if any.
std::optional<icon_seen> icon_on_square(const rt::PageSnapshot& page, square at);
// The clue digit a square shows and its colour, if it shows one.
std::optional<std::pair<int, int>> clue_on_square(const rt::PageSnapshot& page, square at);

// Pixels of text row `row` (1-based): 8 rows of 320.
std::vector<std::uint8_t> text_row_pixels(const rt::PageSnapshot& page, int row);
// `text` printed at the start of row 4 of a fresh screen of this mode by
// the runtime's own text output: what a verdict line must look like.
std::vector<std::uint8_t> reference_text_row(int mode, const std::string& text);

// The page differs from the other at most inside these pixel rectangles.
struct rectangle {
    int left, top, right, bottom;  // inclusive
};
::testing::AssertionResult pages_equal_except(const rt::PageSnapshot& expected, const rt::PageSnapshot& got,
                                              const std::vector<rectangle>& allowed = {});

}  // namespace play_test
