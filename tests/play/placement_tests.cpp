// placement_tests.cpp: the hidden-piece rule: its table of forbidden
// differences, every placement it allows, and hundreds of drawn puzzles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "attack/attack_counters.h"
#include "common/program_state.h"
#include "play/program.h"
#include "play/hidden_pieces.h"
#include "screen/runtime.h"
#include "screen/runtime_control.h"
#include "tests/play/game_driver.h"
#include "tests/support/run_options.h"

namespace {

using namespace play_test;

// Same square, same file, rank or diagonal, or a knight's move apart.
bool related(square a, square b) { return share_a_line(a, b) || knight_move_apart(a, b); }

bool forbidden(int difference) {
    return std::find(FORBIDDEN_DIFFERENCE_VALUES.begin(), FORBIDDEN_DIFFERENCE_VALUES.end(), std::abs(difference)) !=
           FORBIDDEN_DIFFERENCE_VALUES.end();
}

TEST(ForbiddenDifferences, AreTheCodeDifferencesOfRelatedSquares) {
    std::set<int> derived;
    for (const square a : all_squares())
        for (const square b : all_squares())
            if (related(a, b)) derived.insert(std::abs(code_of(a) - code_of(b)));
    EXPECT_EQ(std::vector<int>(derived.begin(), derived.end()),
              std::vector<int>(FORBIDDEN_DIFFERENCE_VALUES.begin(), FORBIDDEN_DIFFERENCE_VALUES.end()));

    int pairs = 0, related_pairs = 0, rejected_by_code = 0, allowed = 0;
    const auto squares = all_squares();
    for (std::size_t i = 0; i < squares.size(); ++i) {
        for (std::size_t j = i + 1; j < squares.size(); ++j) {
            ++pairs;
            if (related(squares[i], squares[j]))
                ++related_pairs;
            else if (forbidden(code_of(squares[i]) - code_of(squares[j])))
                ++rejected_by_code;
            else
                ++allowed;
        }
    }
    EXPECT_EQ(pairs, 2016);
    EXPECT_EQ(related_pairs, 896);
    EXPECT_EQ(rejected_by_code, 289);
    EXPECT_EQ(allowed, 831);
    EXPECT_TRUE(forbidden(code_of({1, 8}) - code_of({2, 1}))) << "A1 and B8 share no line but differ by 1";
}

// Every assignment of five squares to King, Queen, Bishop, Knight and Rook
// that the rule allows, with its clues from the real counters.
TEST(AllowedPlacements, Are48000WithTheKnownLargestClues) {
    rt::reset(test_support::headless_options(FIXED_TIME_OF_DAY));
    reset_program_state();
    const auto squares = all_squares();
    std::array<square, PIECE_COUNT + 1> chosen{};
    std::array<int, 6> by_largest_clue{};
    int assignments = 0;
    const auto place = [&](auto& self, int piece) -> void {
        if (piece > ROOK) {
            ++assignments;
            attack_counts = board_grid{};
            for (int k = KING; k <= ROOK; ++k) {
                hidden_column(k) = static_cast<std::int16_t>(chosen[k].column);
                hidden_row(k) = static_cast<std::int16_t>(chosen[k].row);
            }
            count_king_attacks();
            count_queen_attacks();
            count_bishop_attacks();
            count_knight_attacks();
            count_rook_attacks();
            int largest = 0;
            for (const square at : squares) largest = std::max<int>(largest, attack_counts[at.column][at.row]);
            ++by_largest_clue[largest];
            for (int k = KING; k <= ROOK; ++k)
                ASSERT_EQ(attack_counts[chosen[k].column][chosen[k].row], 0) << "a hidden piece is attacked";
            return;
        }
        for (const square at : squares) {
            bool allowed = true;
            for (int earlier = KING; earlier < piece && allowed; ++earlier)
                allowed = !forbidden(code_of(chosen[earlier]) - code_of(at));
            if (!allowed) continue;
            chosen[piece] = at;
            self(self, piece + 1);
        }
    };
    place(place, KING);
    EXPECT_EQ(pending_error.load(), 0);
    EXPECT_EQ(assignments, 48000);
    EXPECT_EQ(by_largest_clue, (std::array<int, 6>{0, 0, 3892, 38570, 5506, 32}));
}

// ---- drawn puzzles ---------------------------------------------------------

double seed_of_run = 0;
std::uint32_t state_before_puzzle = 0;

// The state the main program hands a puzzle: mode 1, group 1, the square
// codes filled, the board screen's puzzle colour; then a seed of this run.
void play_seeded_puzzle() {
    screen_set_mode(1, 0, 0, 0, 0, MODE_GIVEN);
    vars.adapter_group = 1;
    vars.glyph_colour = 3;
    square_codes = filled_square_codes();
    rnd_seed(seed_of_run, SEED_NUMBER_GIVEN);
    state_before_puzzle = rt::rnd_state();
    play_puzzle();
}

int coordinate_after(std::uint32_t& state) {
    state = (state * 16598013u + 12820163u) & 0xFFFFFFu;
    return 1 + static_cast<int>(state >> 21);
}

// The placement replayed from the random state it began with: piece 1 once;
// then pieces 2 to 5, each column before its row, each tested against the
// pieces before it as soon as it is drawn, and at the first conflict all four
// drawn anew. Which puzzle a clock gives, and how many numbers it takes,
// follow from this order.
std::array<square, PIECE_COUNT + 1> replayed_placement(std::uint32_t& state) {
    std::array<square, PIECE_COUNT + 1> at{};
    at[KING].column = coordinate_after(state);
    at[KING].row = coordinate_after(state);
    for (;;) {
        bool accepted = true;
        for (int piece = QUEEN; piece <= ROOK && accepted; ++piece) {
            at[piece].column = coordinate_after(state);
            at[piece].row = coordinate_after(state);
            for (int earlier = KING; earlier < piece && accepted; ++earlier)
                accepted = !forbidden(code_of(at[earlier]) - code_of(at[piece]));
        }
        if (accepted) return at;
    }
}

// A puzzle takes about 2.5 ms to place here and up to twenty times that
// under the thread sanitizer, which watches every check point; the key-storm
// soak plays thousands more.
constexpr int PUZZLES = per_build(400, 300, 40);

TEST(DrawnPuzzles, KeepTheRuleOverHundredsOfSeeds) {
    std::set<std::vector<int>> distinct;
    GameOptions puzzle_only;
    puzzle_only.program = play_seeded_puzzle;
    for (int run = 0; run < PUZZLES; ++run) {
        seed_of_run = 1000.0 + 0.37 * run;
        std::array<square, PIECE_COUNT + 1> hidden{};
        board_grid clues{};
        std::uint32_t state_after_puzzle = 0;
        run_game({[&] {
                     hidden = hidden_squares();
                     clues = attack_counts;
                     state_after_puzzle = rt::rnd_state();
                 }},
                 puzzle_only);
        SCOPED_TRACE(::testing::Message() << "seed " << seed_of_run);

        std::uint32_t state = state_before_puzzle;
        ASSERT_EQ(hidden, replayed_placement(state)) << "the draws and tests ran in another order";
        ASSERT_EQ(state_after_puzzle, state) << "the placement drew another count of random numbers";

        std::vector<int> codes;
        for (int i = KING; i <= ROOK; ++i) {
            ASSERT_TRUE(hidden[i].column >= 1 && hidden[i].column <= 8 && hidden[i].row >= 1 && hidden[i].row <= 8);
            codes.push_back(code_of(hidden[i]));
            for (int j = KING; j < i; ++j) {
                ASSERT_FALSE(related(hidden[i], hidden[j])) << "pieces " << j << " and " << i;
                ASSERT_FALSE(forbidden(code_of(hidden[i]) - code_of(hidden[j]))) << "pieces " << j << " and " << i;
            }
            ASSERT_EQ(clues[hidden[i].column][hidden[i].row], 0);
        }
        ASSERT_EQ(clues, expected_clues(hidden));
        for (const square at : all_squares()) ASSERT_LE(clues[at.column][at.row], 5);
        distinct.insert(codes);
    }
    EXPECT_GT(distinct.size(), PUZZLES / 2u) << "the seeds gave too few different puzzles";
}

}  // namespace
