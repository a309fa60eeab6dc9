// puzzle_tests.cpp: playing puzzles through the whole program headless:
// placements, verdicts, retries, the reveal, Esc and ignored keys.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/program_state.h"
#include "play/program.h"
#include "screen/runtime.h"
#include "screen/runtime_control.h"
#include "tests/drawing/finished_forms.h"
#include "tests/play/game_driver.h"
#include "tests/support/page_picture.h"

namespace {

using namespace play_test;
using test_support::Picture;

struct group_case {
    const char* menu_key;
    int mode;
    int puzzle, clue, highlight;
    // The insides of the squares whose column + row is even (A8, H1) and of
    // the others, on which the clue digits stand.
    int even_square, odd_square;
};
// The name ctest shows for a case; its bytes would tell nothing.
void PrintTo(const group_case& group, std::ostream* out) {
    *out << "menu key " << group.menu_key << ", mode " << group.mode << ", colours puzzle " << group.puzzle
         << " clue " << group.clue << " highlight " << group.highlight;
}

constexpr group_case GROUP_1{"1", 1, 3, 3, 3, 1, 2};
constexpr group_case GROUP_3{"2", 13, 2, 1, 10, 3, 6};
constexpr group_case GROUP_5{"3", 1, 1, 1, 1, 0, 0};

// A slot box with its frame '#' around the 16 x 16 inside '.'.
const Picture EMPTY_BOX = finished_forms::framed(Picture(16, std::string(16, '.')), '#');

constexpr int FILE_BOX_LEFT = 268, FILE_BOX_TOP = 86, RANK_BOX_TOP = 116;

int slot_icon_top(int piece) { return 43 + 30 * (piece - 1); }

// The entry box framed in `frame`, holding the glyph in `colour`.
::testing::AssertionResult entry_box_shows(const rt::PageSnapshot& page, int top, const Picture& glyph, int colour,
                                           int frame) {
    Picture box = finished_forms::framed(Picture(16, std::string(16, '.')), 'F');
    for (std::size_t y = 0; y < 10; ++y) box[y + 4].replace(4, 10, glyph[y]);
    return test_support::page_matches(page, FILE_BOX_LEFT, top, box, {{'F', frame}, {'#', colour}, {'.', 0}});
}

::testing::AssertionResult slot_shows(const rt::PageSnapshot& page, int piece, int colour) {
    return test_support::page_matches(page, 36, slot_icon_top(piece), ICON_PICTURES[static_cast<std::size_t>(piece)],
                                      {{'#', colour}, {'.', 0}});
}

::testing::AssertionResult square_shows(const rt::PageSnapshot& page, square at, int piece, int colour) {
    return test_support::page_matches(page, square_left(at.column), square_top(at.row), square_with_icon(piece),
                                      {{'#', colour}, {'.', 0}});
}

// The puzzle screen as a puzzle starts or is tried again: every slot holds
// its icon, both entry boxes are empty and every square shows its clue.
void expect_fresh_puzzle_screen(const rt::PageSnapshot& page, const group_case& group) {
    EXPECT_EQ(page.mode, group.mode);
    for (int piece = KING; piece <= ROOK; ++piece) {
        EXPECT_TRUE(slot_shows(page, piece, group.puzzle)) << "slot " << piece;
        EXPECT_TRUE(test_support::page_matches(page, 34, 41 + 30 * (piece - 1), EMPTY_BOX, {{'#', group.puzzle}}));
    }
    EXPECT_TRUE(test_support::page_matches(page, FILE_BOX_LEFT, FILE_BOX_TOP, EMPTY_BOX,
                                           {{'#', group.puzzle}, {'.', 0}}));
    EXPECT_TRUE(test_support::page_matches(page, FILE_BOX_LEFT, RANK_BOX_TOP, EMPTY_BOX,
                                           {{'#', group.puzzle}, {'.', 0}}));
    const board_grid clues = expected_clues(hidden_squares());
    EXPECT_EQ(attack_counts, clues);
    for (int column = 1; column <= 8; ++column)
        for (int row = 1; row <= 8; ++row)
            EXPECT_EQ(clue_on_square(page, {column, row}), std::pair(int{clues[column][row]}, group.clue))
                << "square " << column << ", " << row;
    EXPECT_EQ(page.text_row, 11);
    EXPECT_EQ(page.text_column, 1);
}

std::vector<rectangle> insides_of(const std::vector<square>& squares) {
    std::vector<rectangle> insides;
    for (const square& at : squares)
        insides.push_back({square_left(at.column), square_top(at.row), square_left(at.column) + 15,
                           square_top(at.row) + 15});
    return insides;
}

// The verdict lines of both modes, printed by the runtime itself.
class Puzzle : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const int mode : {1, 13}) {
            verdict_rows[mode][0] = reference_text_row(mode, WRONG);
            verdict_rows[mode][1] = reference_text_row(mode, CORRECT);
        }
    }
    static void expect_verdict(const rt::PageSnapshot& page, bool correct) {
        EXPECT_EQ(text_row_pixels(page, 4), verdict_rows[page.mode][correct ? 1 : 0])
            << "text row 4 does not show " << (correct ? CORRECT : WRONG);
        EXPECT_EQ(page.text_row, 5);
        EXPECT_EQ(page.text_column, 1);
    }
    static inline std::map<int, std::array<std::vector<std::uint8_t>, 2>> verdict_rows;
};

class PuzzleInGroup : public Puzzle, public ::testing::WithParamInterface<group_case> {};

TEST_P(PuzzleInGroup, SolvedPuzzleIsFollowedByANewOne) {
    const group_case& group = GetParam();
    std::array<square, PIECE_COUNT + 1> first{};
    rt::PageSnapshot fresh;
    run_game({[&] { press(group.menu_key); },
              [&] {
                  fresh = rt::snapshot();
                  expect_fresh_puzzle_screen(fresh, group);
                  // Left by the last clue digit, the loops and the placement.
                  EXPECT_EQ(vars.glyph_colour, group.highlight);
                  EXPECT_EQ(vars.origin_x, 17 * 8 + 84);
                  EXPECT_EQ(vars.origin_y, 17 * 8 + 28);
                  EXPECT_EQ(vars.selected_piece, 6) << "no piece key yet";
                  EXPECT_EQ(vars.outer_index, 9);
                  EXPECT_EQ(vars.inner_index, 9);
                  EXPECT_EQ(vars.running_counter, 32) << "the last accepted test ran through entry 31";
                  first = hidden_squares();
                  press(placement_keys(first));
              },
              [&] {
                  const rt::PageSnapshot page = rt::snapshot();
                  expect_verdict(page, true);
                  // Placements touch only the insides of their squares (grid
                  // lines of the outline board included), the slots and the
                  // entry boxes.
                  auto drawn = insides_of({first[1], first[2], first[3], first[4], first[5]});
                  drawn.push_back({36, 43, 49, 176});
                  drawn.push_back({268, 86, 285, 133});
                  drawn.push_back({0, 24, 319, 31});
                  EXPECT_TRUE(pages_equal_except(fresh, page, drawn));
                  for (int piece = KING; piece <= ROOK; ++piece) {
                      EXPECT_TRUE(square_shows(page, first[piece], piece, group.highlight)) << "piece " << piece;
                      EXPECT_TRUE(slot_shows(page, piece, group.highlight)) << "slot " << piece;
                  }
                  // The last placement stays in the entry boxes.
                  EXPECT_TRUE(entry_box_shows(page, FILE_BOX_TOP, LETTER_PICTURES[first[ROOK].column],
                                              group.highlight, group.highlight));
                  EXPECT_TRUE(entry_box_shows(page, RANK_BOX_TOP, DIGIT_PICTURES[9 - first[ROOK].row],
                                              group.highlight, group.highlight));
                  press("x");
              },
              [&] {
                  EXPECT_NE(hidden_squares(), first);
                  const rt::PageSnapshot page = rt::snapshot();
                  expect_fresh_puzzle_screen(page, group);
                  EXPECT_EQ(text_row_pixels(page, 4), std::vector<std::uint8_t>(8 * rt::PAGE_WIDTH, 0));
              }});
}

// A square that all five pieces attack is rare: 32 of the 48,000 placements
// the rule allows have one, and only the key-storm soak meets them by chance.
// The first puzzle of this clock has one.
constexpr double CLOCK_WITH_A_FIVE = 30925.0;  // 08:35:25

// The 16 x 16 inside of a square with the clue 5 standing on its ground.
Picture five_on_square() {
    Picture inside(16, std::string(16, '.'));
    for (std::size_t y = 0; y < 10; ++y) inside[y + 3].replace(3, 10, DIGIT_PICTURES[5][y]);
    return inside;
}

TEST_P(PuzzleInGroup, ClueFiveIsDrawnOnItsSquare) {
    const group_case& group = GetParam();
    GameOptions options;
    options.time_of_day = CLOCK_WITH_A_FIVE;
    run_game({[&] { press(group.menu_key); },
              [&] {
                  const rt::PageSnapshot page = rt::snapshot();
                  const board_grid clues = expected_clues(hidden_squares());
                  int fives = 0;
                  for (const square at : all_squares()) {
                      if (clues[at.column][at.row] != 5) continue;
                      ++fives;
                      const int ground = (at.column + at.row) % 2 == 0 ? group.even_square : group.odd_square;
                      EXPECT_TRUE(test_support::page_matches(page, square_left(at.column), square_top(at.row),
                                                             five_on_square(), {{'#', group.clue}, {'.', ground}}))
                          << "square " << at.column << ", " << at.row;
                  }
                  ASSERT_GT(fives, 0) << "the first puzzle of clock " << CLOCK_WITH_A_FIVE
                                      << " has no 5 any more: find another clock";
              }},
             options);
}

INSTANTIATE_TEST_SUITE_P(Groups, PuzzleInGroup, ::testing::Values(GROUP_1, GROUP_3, GROUP_5),
                         [](const auto& tested) { return std::string("Key") + tested.param.menu_key; });

TEST_F(Puzzle, RevealedSolutionPlacedAsShownIsCorrect) {
    std::array<square, PIECE_COUNT + 1> shown{};
    rt::PageSnapshot waiting;
    run_game({[&] { press("3"); },
              [&] {
                  waiting = rt::snapshot();
                  press("\r");
              },
              [&] {
                  const rt::PageSnapshot page = rt::snapshot();
                  const auto hidden = hidden_squares();
                  // The outline board's grid lines around the revealed squares stay.
                  EXPECT_TRUE(pages_equal_except(waiting, page,
                                                 insides_of({hidden[1], hidden[2], hidden[3], hidden[4], hidden[5]})));
                  int icons = 0;
                  for (int column = 1; column <= 8; ++column) {
                      for (int row = 1; row <= 8; ++row) {
                          if (const auto icon = icon_on_square(page, {column, row})) {
                              shown[icon->piece] = {column, row};
                              ++icons;
                          }
                      }
                  }
                  ASSERT_EQ(icons, 5);
                  press(placement_keys(shown));
              },
              [&] {
                  expect_verdict(rt::snapshot(), true);
                  press("\x1b");  // only ends the verdict
              },
              [&] { EXPECT_EQ(attack_counts, expected_clues(hidden_squares())); }});
}

TEST_F(Puzzle, WrongVerdictRedrawsTheSamePuzzleWithoutPlacements) {
    rt::PageSnapshot first_page;
    std::array<square, PIECE_COUNT + 1> hidden{};
    board_grid clues{};
    run_game({[&] { press("2"); },
              [&] {
                  first_page = rt::snapshot();
                  hidden = hidden_squares();
                  clues = attack_counts;
                  auto swapped = hidden;
                  std::swap(swapped[KING], swapped[QUEEN]);
                  press(placement_keys(swapped));
              },
              [&] {
                  expect_verdict(rt::snapshot(), false);
                  press("\r");  // any key, Enter included, ends the verdict without a reveal
              },
              [&] {
                  EXPECT_TRUE(pages_equal_except(first_page, rt::snapshot()));
                  EXPECT_EQ(hidden_squares(), hidden);
                  EXPECT_EQ(attack_counts, clues);
                  EXPECT_EQ(vars.glyph_colour, GROUP_3.highlight);
                  // Every piece can be placed again; the Rook in its file
                  // but on another rank.
                  auto rook_off = hidden;
                  rook_off[ROOK].row = rook_off[ROOK].row % 8 + 1;
                  press(placement_keys(rook_off));
              },
              [&] {
                  expect_verdict(rt::snapshot(), false);
                  press(extended(SCAN_UP));  // an extended key ends a verdict too
              },
              [&] {
                  EXPECT_TRUE(pages_equal_except(first_page, rt::snapshot()));
                  press(placement_keys(hidden));
              },
              [&] { expect_verdict(rt::snapshot(), true); }});
}

// Enter in each of the three waits shows the solution; the same wait takes
// the next key: "2", "e" and "4" still place the Queen on E4.
class EnterInWait : public Puzzle, public ::testing::WithParamInterface<const char*> {};

TEST_P(EnterInWait, RevealsTheSolutionAndTheWaitGoesOn) {
    const std::string before_enter = GetParam();
    const std::string after_enter = std::string("2e4").substr(before_enter.size());
    rt::PageSnapshot waiting, revealed;
    program_variables waiting_vars{};
    std::array<square, PIECE_COUNT + 1> hidden{};
    run_game({[&] { press("2"); },
              [&] { press(before_enter); },
              [&] {
                  waiting = rt::snapshot();
                  waiting_vars = vars;
                  hidden = hidden_squares();
                  press("\r");
              },
              [&] {
                  revealed = rt::snapshot();
                  for (int piece = KING; piece <= ROOK; ++piece)
                      EXPECT_TRUE(square_shows(revealed, hidden[piece], piece, GROUP_3.puzzle)) << "piece " << piece;
                  EXPECT_TRUE(pages_equal_except(waiting, revealed,
                                                 insides_of({hidden[1], hidden[2], hidden[3], hidden[4], hidden[5]})));
                  program_variables expected = waiting_vars;
                  expected.origin_x = static_cast<std::int16_t>(17 * hidden[ROOK].column + 83);
                  expected.origin_y = static_cast<std::int16_t>(17 * hidden[ROOK].row + 27);
                  EXPECT_EQ(vars, expected);
                  press("\r");
              },
              [&] {
                  EXPECT_TRUE(pages_equal_except(revealed, rt::snapshot())) << "a second reveal changes nothing";
                  press(after_enter);
              },
              [&] {
                  const rt::PageSnapshot page = rt::snapshot();
                  EXPECT_TRUE(square_shows(page, {5, 5}, QUEEN, GROUP_3.highlight));
                  EXPECT_TRUE(slot_shows(page, QUEEN, GROUP_3.highlight));
                  EXPECT_TRUE(entry_box_shows(page, FILE_BOX_TOP, LETTER_PICTURES[5], GROUP_3.highlight,
                                              GROUP_3.highlight));
                  EXPECT_TRUE(entry_box_shows(page, RANK_BOX_TOP, DIGIT_PICTURES[4], GROUP_3.highlight,
                                              GROUP_3.highlight));
                  EXPECT_EQ(vars.selected_piece, QUEEN);
              }});
}

INSTANTIATE_TEST_SUITE_P(Waits, EnterInWait, ::testing::Values("", "2", "2e"), [](const auto& tested) {
    return std::string(tested.index == 0 ? "Piece" : tested.index == 1 ? "File" : "Rank");
});

class EscInWait : public Puzzle, public ::testing::WithParamInterface<const char*> {};

TEST_P(EscInWait, EndsTheProgram) {
    const auto run = run_game({[&] { press("1"); }, [&] { press(std::string(GetParam()) + "\x1b"); }});
    EXPECT_TRUE(run.result.ended);
    EXPECT_EQ(run.result.exit_code, rt::EXIT_NORMAL);
    EXPECT_EQ(program_ended.load(), 1);
    EXPECT_EQ(run.idle_polls, 2) << "Esc ended the run before any further poll";
}

// The close button (and Alt+F4, Ctrl+Break) reaches each wait at its next
// check point, like Esc.
TEST_P(EscInWait, CloseRequestEndsTheProgramToo) {
    const auto run = run_game({[&] { press("1"); }, [&] { press(GetParam()); }});
    EXPECT_TRUE(run.result.ended);
    EXPECT_EQ(run.result.exit_code, rt::EXIT_NORMAL);
    EXPECT_LE(run.idle_polls, 4);
}

INSTANTIATE_TEST_SUITE_P(Waits, EscInWait, ::testing::Values("", "3", "3b"), [](const auto& tested) {
    return std::string(tested.index == 0 ? "Piece" : tested.index == 1 ? "File" : "Rank");
});

struct ignored_case {
    const char* name;
    std::string reach_wait;
    std::string ignored;
    std::string finish;  // completes "3", "b", "2": the Bishop on B2
};

// Keys by name: printable ones as they are, others by code, extended keys
// by scan code.
std::string key_names(const std::string& keys) {
    std::string names;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!names.empty()) names += ' ';
        const auto code = static_cast<unsigned char>(keys[i]);
        if (code == 0 && i + 1 < keys.size())
            names += "ext-" + std::to_string(static_cast<unsigned char>(keys[++i]));
        else if (code == ' ')
            names += "space";
        else if (code > ' ' && code < 127)
            names += static_cast<char>(code);
        else
            names += "code-" + std::to_string(code);
    }
    return names;
}

void PrintTo(const ignored_case& keys, std::ostream* out) {
    *out << "typed " << (keys.reach_wait.empty() ? "nothing" : key_names(keys.reach_wait)) << ", ignored "
         << key_names(keys.ignored) << ", then " << key_names(keys.finish);
}

class IgnoredKeys : public Puzzle, public ::testing::WithParamInterface<ignored_case> {};

TEST_P(IgnoredKeys, LeaveThePageAndTheStateAlone) {
    const ignored_case& keys = GetParam();
    rt::PageSnapshot waiting;
    program_variables waiting_vars{};
    run_game({[&] { press("2"); },
              [&] { press(keys.reach_wait); },
              [&] {
                  waiting = rt::snapshot();
                  waiting_vars = vars;
                  press(keys.ignored);
              },
              [&] {
                  EXPECT_TRUE(pages_equal_except(waiting, rt::snapshot()));
                  EXPECT_EQ(vars, waiting_vars);
                  press(keys.finish);
              },
              [&] {
                  const rt::PageSnapshot page = rt::snapshot();
                  EXPECT_TRUE(square_shows(page, {2, 7}, BISHOP, GROUP_3.highlight));
                  EXPECT_TRUE(entry_box_shows(page, FILE_BOX_TOP, LETTER_PICTURES[2], GROUP_3.highlight,
                                              GROUP_3.highlight));
                  EXPECT_TRUE(entry_box_shows(page, RANK_BOX_TOP, DIGIT_PICTURES[2], GROUP_3.highlight,
                                              GROUP_3.highlight));
              }});
}

INSTANTIATE_TEST_SUITE_P(
    Waits, IgnoredKeys,
    ::testing::Values(
        ignored_case{"Piece", "", "6" "9" "0" "a" "A" "I" "i" " " + extended(SCAN_UP) + extended(SCAN_F1), "3b2"},
        ignored_case{"File", "3", "i" "I" "j" "9" "0" "1" "5" "3" + extended(SCAN_UP) + extended('b'), "b2"},
        ignored_case{"Rank", "3b", "9" "0" "a" "I" "h" "B" + extended(SCAN_UP) + extended('2'), "2"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Puzzle, KeyOfAPlacedPieceDoesNothing) {
    rt::PageSnapshot placed;
    run_game({[&] { press("2"); },
              [&] { press("1A1"); },  // files in either case
              [&] {
                  placed = rt::snapshot();
                  press("1c");  // "1" is placed, so "c" falls on the piece wait too
              },
              [&] {
                  EXPECT_TRUE(pages_equal_except(placed, rt::snapshot()));
                  EXPECT_EQ(vars.selected_piece, KING);
                  press("2");
              },
              [&] {
                  const rt::PageSnapshot page = rt::snapshot();
                  EXPECT_TRUE(slot_shows(page, QUEEN, GROUP_3.highlight));
                  EXPECT_TRUE(square_shows(page, {1, 8}, KING, GROUP_3.highlight));
              }});
}

// Group 3 shows its three colours apart: highlighted slots and placements
// light green, slots and revealed pieces green, clues blue. Two pieces may
// share a square; the later one shows and the verdict is wrong.
TEST_F(Puzzle, Group3ColoursAndTwoPiecesOnOneSquare) {
    std::array<square, PIECE_COUNT + 1> hidden{};
    run_game({[&] { press("2"); },
              [&] {
                  hidden = hidden_squares();
                  press(placement_keys(KING, hidden[KING]) + placement_keys(BISHOP, hidden[BISHOP]));
              },
              [&] {
                  const rt::PageSnapshot page = rt::snapshot();
                  for (int piece = KING; piece <= ROOK; ++piece)
                      EXPECT_TRUE(slot_shows(page, piece, piece == KING || piece == BISHOP ? 10 : 2)) << piece;
                  EXPECT_TRUE(square_shows(page, hidden[KING], KING, 10));
                  EXPECT_TRUE(square_shows(page, hidden[BISHOP], BISHOP, 10));
                  EXPECT_TRUE(entry_box_shows(page, FILE_BOX_TOP, LETTER_PICTURES[hidden[BISHOP].column], 10, 10));
                  EXPECT_TRUE(entry_box_shows(page, RANK_BOX_TOP, DIGIT_PICTURES[9 - hidden[BISHOP].row], 10, 10));
                  EXPECT_EQ(clue_on_square(page, hidden[QUEEN]), std::pair(0, 1));
                  press("\r");
              },
              [&] {
                  const rt::PageSnapshot page = rt::snapshot();
                  for (int piece = KING; piece <= ROOK; ++piece)
                      EXPECT_TRUE(square_shows(page, hidden[piece], piece, 2)) << "revealed piece " << piece;
                  EXPECT_EQ(vars.glyph_colour, 10);
                  press(placement_keys(QUEEN, hidden[KING]));
              },
              [&] {
                  EXPECT_TRUE(square_shows(rt::snapshot(), hidden[KING], QUEEN, 10));
                  press(placement_keys(KNIGHT, hidden[KNIGHT]) + placement_keys(ROOK, hidden[ROOK]));
              },
              [&] { expect_verdict(rt::snapshot(), false); }});
}

TEST_F(Puzzle, KeyTypedAheadOfTheVerdictEndsItAtOnce) {
    std::array<square, PIECE_COUNT + 1> hidden{};
    const auto run = run_game({[&] { press("1"); },
                               [&] {
                                   hidden = hidden_squares();
                                   std::string four;
                                   for (int piece = KING; piece <= KNIGHT; ++piece)
                                       four += placement_keys(piece, hidden[piece]);
                                   press(four);
                               },
                               [&] { press(placement_keys(ROOK, hidden[ROOK]) + "\x1b"); },
                               [&] {
                                   // Already the next puzzle: the verdict never waited.
                                   EXPECT_NE(hidden_squares(), hidden);
                                   EXPECT_EQ(attack_counts, expected_clues(hidden_squares()));
                               }});
    EXPECT_EQ(run.idle_polls, 5);
}

}  // namespace
