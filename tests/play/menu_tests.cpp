// menu_tests.cpp: start-up and the adapter menu, driven through the whole
// program headless.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "common/program_state.h"
#include "play/program.h"
#include "screen/runtime.h"
#include "screen/runtime_control.h"
#include "tests/play/game_driver.h"
#include "tests/support/page_picture.h"

namespace {

using namespace play_test;
using test_support::Picture;

// The menu as the player sees it, from text row 2, column 6.
const std::u32string MENU[] = {
    U"╔═════════════════════════════╗",
    U"║       Quillendarmotive      ║",
    U"╚═════════════════════════════╝",
    U"╔═════════════════════════════╗",
    U"║   Select graphics adapter   ║",
    U"╠═════╦═══════════════════════╣",
    U"║     ║   CGA, Amstrad, PGC   ║",
    U"║     ║                       ║",
    U"║  1  ║ Plantronics Colorplus ║",
    U"║     ║                       ║",
    U"║     ║       TGA, PCjr       ║",
    U"╠═════╬═══════════════════════╣",
    U"║     ║     EGA, MCGA, VGA    ║",
    U"║  2  ║                       ║",
    U"║     ║       AX, 8514        ║",
    U"╠═════╬═══════════════════════╣",
    U"║     ║  DCGA, Olivetti, GDC  ║",
    U"║  3  ║                       ║",
    U"║     ║     OGA, HGC, HICC    ║",
    U"╠═════╬═══════════════════════╣",
    U"║ Esc ║         Exit          ║",
    U"╚═════╩═══════════════════════╝",
};
constexpr int MENU_TOP_ROW = 2;
constexpr int MENU_LEFT_COLUMN = 6;

// Cells of the 8 x 8 code page 437 font: '#' text colour 3, '.' colour 0.
const std::map<char32_t, Picture> KNOWN_CELLS{
    {U'╔', {"........", "........", "..######", "..##....", "..##.###", "..##.##.", "..##.##.", "..##.##."}},
    {U'╗', {"........", "........", "#######.", ".....##.", "####.##.", "..##.##.", "..##.##.", "..##.##."}},
    {U'╚', {"..##.##.", "..##.##.", "..##.###", "..##....", "..######", "........", "........", "........"}},
    {U'╝', {"..##.##.", "..##.##.", "####.##.", ".....##.", "#######.", "........", "........", "........"}},
    {U'═', {"........", "........", "########", "........", "########", "........", "........", "........"}},
    {U'║', {"..##.##.", "..##.##.", "..##.##.", "..##.##.", "..##.##.", "..##.##.", "..##.##.", "..##.##."}},
    {U'╠', {"..##.##.", "..##.##.", "..##.###", "..##....", "..##.###", "..##.##.", "..##.##.", "..##.##."}},
    {U'╣', {"..##.##.", "..##.##.", "####.##.", ".....##.", "####.##.", "..##.##.", "..##.##.", "..##.##."}},
    {U'╦', {"........", "........", "########", "........", "####.###", "..##.##.", "..##.##.", "..##.##."}},
    {U'╩', {"..##.##.", "..##.##.", "####.###", "........", "########", "........", "........", "........"}},
    {U'╬', {"..##.##.", "..##.##.", "####.###", "........", "####.###", "..##.##.", "..##.##.", "..##.##."}},
    {U'Q', {".####...", "##..##..", "##..##..", "##..##..", "##.###..", ".####...", "...###..", "........"}},
    {U'E', {"#######.", ".##...#.", ".##.#...", ".####...", ".##.#...", ".##...#.", "#######.", "........"}},
    {U'1', {"..##....", ".###....", "..##....", "..##....", "..##....", "..##....", "######..", "........"}},
    {U' ', Picture(8, "........")},
};
const test_support::Legend TEXT_LEGEND{{'#', 3}, {'.', 0}};

std::vector<std::uint8_t> cell_pixels(const rt::PageSnapshot& page, int row, int column) {
    std::vector<std::uint8_t> cell;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) cell.push_back(page.pixel((column - 1) * 8 + x, (row - 1) * 8 + y));
    return cell;
}

// Every menu cell: the pictured characters pixel for pixel; every other
// character drawn, the same in every place it stands and unlike any other.
void expect_menu_page(const rt::PageSnapshot& page) {
    ASSERT_EQ(page.mode, 1);
    std::map<char32_t, std::vector<std::uint8_t>> seen;
    for (int i = 0; i < 22; ++i) {
        ASSERT_EQ(MENU[i].size(), 31u);
        for (int j = 0; j < 31; ++j) {
            const char32_t character = MENU[i][static_cast<std::size_t>(j)];
            const int row = MENU_TOP_ROW + i;
            const int column = MENU_LEFT_COLUMN + j;
            const auto cell = cell_pixels(page, row, column);
            if (const auto known = KNOWN_CELLS.find(character); known != KNOWN_CELLS.end()) {
                EXPECT_TRUE(test_support::page_matches(page, (column - 1) * 8, (row - 1) * 8, known->second,
                                                       TEXT_LEGEND))
                    << "text row " << row << ", column " << column;
                continue;
            }
            EXPECT_NE(cell, std::vector<std::uint8_t>(64, 0)) << "blank cell at row " << row << ", column " << column;
            const auto [first, inserted] = seen.emplace(character, cell);
            EXPECT_EQ(first->second, cell) << "character " << static_cast<std::uint32_t>(character) << " at row "
                                           << row << ", column " << column << " differs from its first copy";
        }
    }
    for (const auto& [a, cell_a] : seen)
        for (const auto& [b, cell_b] : seen)
            if (a < b) {
                EXPECT_NE(cell_a, cell_b) << "characters " << static_cast<std::uint32_t>(a) << " and "
                                          << static_cast<std::uint32_t>(b) << " look alike";
            }

    // Nothing outside rows 2 to 23 and columns 6 to 36.
    for (int y = 0; y < rt::PAGE_HEIGHT; ++y) {
        for (int x = 0; x < rt::PAGE_WIDTH; ++x) {
            const bool in_menu = y >= 8 && y < 24 * 8 && x >= 5 * 8 && x < 36 * 8;
            if (!in_menu && page.pixel(x, y) != 0) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") outside the menu is " << int{page.pixel(x, y)};
                return;
            }
        }
    }
}

// rnd_seed takes the upper half of the number's double, folds it to 16 bits
// and puts them in bits 8 to 23 of the state, whose bits 0 to 7 start at 0.
std::uint32_t state_seeded_from(double seconds) {
    const auto upper = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(seconds) >> 32);
    return ((upper >> 16) ^ (upper & 0xFFFF)) << 8;
}

TEST(StartUp, ShowsTheMenuWithTheGridsFilledAndEscEndsTheRun) {
    rt::PageSnapshot menu;
    const auto run = run_game({[&] {
        menu = rt::snapshot();
        expect_menu_page(menu);
        EXPECT_EQ(menu.text_row, 24);
        EXPECT_EQ(menu.text_column, 1);

        // The menu's key loop changes nothing but adapter_group, so these
        // are also the values the first puzzle starts from.
        program_variables expected{};
        expected.selected_piece = 6;
        expected.outer_index = 9;
        expected.inner_index = 9;
        expected.running_counter = 164;
        EXPECT_EQ(vars, expected);
        EXPECT_EQ(square_codes, filled_square_codes());
        EXPECT_EQ(square_codes[1][1], 101);
        EXPECT_EQ(square_codes[1][8], 108);
        EXPECT_EQ(square_codes[2][1], 109);
        EXPECT_EQ(square_codes[8][8], 164);
        EXPECT_EQ(attack_counts, board_grid{});
        // Seeded from the clock; no number drawn before the first puzzle.
        EXPECT_EQ(rt::rnd_state(), state_seeded_from(rt_timer_seconds(0, 0)));

        const rt::WindowRequests window = rt::take_window_requests();
        EXPECT_EQ(rt::window_title(), "Quillendarmotive");
        EXPECT_TRUE(window.screen_changed);
        EXPECT_EQ(window.screen, rt::ScreenState::stretched);
        EXPECT_FALSE(window.smoothing);
        EXPECT_TRUE(window.title_changed);
        press("\x1b");
    }});
    EXPECT_TRUE(run.result.ended);
    EXPECT_EQ(run.result.exit_code, rt::EXIT_NORMAL);
    EXPECT_EQ(program_ended.load(), 1);
    EXPECT_EQ(vars.adapter_group, 0);
    EXPECT_EQ(run.idle_polls, 1);
    EXPECT_TRUE(pages_equal_except(menu, run.last_page)) << "nothing is drawn after Esc";
}

struct menu_choice_case {
    const char* key;
    int adapter_group;
    int mode;
    // The board's top left corner: frame, grid line and square A8 colours.
    int frame, grid, a8;
};

void PrintTo(const menu_choice_case& choice, std::ostream* out) {
    *out << "key " << choice.key << ": group " << choice.adapter_group << ", mode " << choice.mode;
}

class MenuChoice : public ::testing::TestWithParam<menu_choice_case> {};

TEST_P(MenuChoice, SelectsTheGroupAndDrawsItsBoardScreen) {
    const menu_choice_case& choice = GetParam();
    run_game({[&] { press(choice.key); },
              [&] {
                  const rt::PageSnapshot page = rt::snapshot();
                  EXPECT_EQ(vars.adapter_group, choice.adapter_group);
                  EXPECT_EQ(page.mode, choice.mode);
                  // The menu is gone: row 3 under the prompt is blank.
                  for (int y = 16; y < 24; ++y)
                      for (int x = 0; x < rt::PAGE_WIDTH; ++x) ASSERT_EQ(page.pixel(x, y), 0) << x << ", " << y;
                  EXPECT_TRUE(test_support::page_matches(page, 96, 40,
                                                         {".....",  //
                                                          ".FFFF",  //
                                                          ".FGGG",  //
                                                          ".FGAA",  //
                                                          ".FGAA"},
                                                         {{'.', 0}, {'F', choice.frame}, {'G', choice.grid},
                                                          {'A', choice.a8}}));
              }});
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuChoice,
                         ::testing::Values(menu_choice_case{"1", 1, 1, 3, 0, 1}, menu_choice_case{"2", 3, 13, 7, 0, 3},
                                           menu_choice_case{"3", 5, 1, 1, 1, 0}),
                         [](const auto& tested) { return std::string("Key") + tested.param.key; });

TEST(Menu, IgnoresEveryOtherKey) {
    rt::PageSnapshot menu;
    program_variables before{};
    const auto unchanged = [&] {
        EXPECT_TRUE(pages_equal_except(menu, rt::snapshot()));
        EXPECT_EQ(vars, before);
    };
    run_game({[&] {
                  menu = rt::snapshot();
                  before = vars;
                  press("aQ\r 04567890");
              },
              [&] {
                  unchanged();
                  press(extended(SCAN_UP) + extended(SCAN_F1) + extended('1') + "x\x7f\t");
              },
              [&] {
                  unchanged();
                  press("1");
              },
              [&] { EXPECT_EQ(vars.adapter_group, 1); }});
}

TEST(Menu, ReadsKeysTypedAheadInOrder) {
    const auto run = run_game({[&] {
                                   EXPECT_EQ(vars.adapter_group, 3);
                                   EXPECT_EQ(rt::snapshot().mode, 13);
                               }},
                              {.typed_ahead = "x2"});
    EXPECT_EQ(run.idle_polls, 2) << "the menu never waited: its keys were typed ahead";
}

TEST(Menu, KeysTypedAfterTheChoiceReachThePuzzle) {
    // "2" and Esc at once: the board screen and the first puzzle are drawn,
    // then the puzzle's piece wait takes Esc.
    const auto run = run_game({}, {.typed_ahead = "2\x1b"});
    EXPECT_TRUE(run.result.ended);
    EXPECT_EQ(run.result.exit_code, rt::EXIT_NORMAL);
    EXPECT_EQ(run.idle_polls, 0);
    EXPECT_EQ(vars.adapter_group, 3);
    EXPECT_EQ(run.last_page.mode, 13);
    const auto clues = expected_clues(hidden_squares());
    for (int column = 1; column <= 8; ++column)
        for (int row = 1; row <= 8; ++row)
            EXPECT_EQ(clue_on_square(run.last_page, {column, row}), std::pair(int{clues[column][row]}, 1));
}

TEST(MenuDeathTest, EscEndsTheProcessWithExitCodeZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            rt::reset(rt::Options{.time_of_day = FIXED_TIME_OF_DAY, .clock_frozen = true, .window_layer = false,
                                  .exit_process = true});
            reset_program_state();
            rt::start_threads(run_program);
            // Esc once the menu's last row stands.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (rt::snapshot().pixel(5 * 8 + 2, 22 * 8 + 2) != 3) {
                if (std::chrono::steady_clock::now() > deadline) std::_Exit(3);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            rt::key_press(KEY_ESC, 1);
            std::this_thread::sleep_for(std::chrono::seconds(10));
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
