// key_storm_tests.cpp: thousands of puzzles played through the whole program
// under storms of random keys, each solved in the end, with the page, the
// placement rule and the run's health checked puzzle after puzzle.
//
// The size: --soak-puzzles=N or QUILL_SOAK_PUZZLES=N (the flag wins); the
// keys: --soak-seed=S or QUILL_SOAK_SEED=S. A failure names the seed, the run,
// its time of day and the position in its key sequence, so the same command
// plays the same keys again.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/program_state.h"
#include "play/program.h"
#include "screen/runtime.h"
#include "screen/runtime_control.h"
#include "tests/play/game_driver.h"
#include "tests/support/run_options.h"

namespace {

using namespace play_test;

// A puzzle's placement alone takes about 2.3 ms in the normal build, so the
// full size stays well under a minute there.
constexpr int DEFAULT_PUZZLES = per_build(10000, 1000, 150);

int puzzles_to_play = DEFAULT_PUZZLES;
std::uint64_t soak_seed = 0x5eed'2024;

// Each run starts the program afresh with its own time of day (so its own
// random numbers) and adapter group, and plays this many puzzles.
constexpr int PUZZLES_PER_RUN = 10;
// Storm bursts per puzzle before the solving keys; solving then takes at
// most six idle polls (file, rank, a wrong verdict and its key, the right
// placements, the key after them).
constexpr int MOST_STORM_BURSTS = 6;
constexpr int MOST_MENU_BURSTS = 2;
// The key buffer holds 15 keys; bursts up to this length overfill it.
constexpr int LONGEST_BURST = 24;
constexpr int IDLE_POLL_LIMIT = 3 * (MOST_STORM_BURSTS + 8);

struct group_look {
    std::uint8_t menu_key;
    int mode;
    int clue_colour;
};
constexpr std::array<group_look, 3> GROUPS{{{'1', 1, 3}, {'2', 13, 1}, {'3', 1, 1}}};

// The code differences of every two squares on one line or a knight's move
// apart (the same square included): no two hidden pieces may differ by one.
std::set<int> forbidden_code_differences() {
    std::set<int> differences;
    for (const square a : all_squares())
        for (const square b : all_squares())
            if (share_a_line(a, b) || knight_move_apart(a, b)) differences.insert(std::abs(code_of(a) - code_of(b)));
    return differences;
}

std::uint64_t split_mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15u;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9u;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebu;
    return x ^ (x >> 31);
}

// ---- what the program must be doing, from the keys it took ---------------

enum class wait { menu, piece, file, rank, verdict };

// The waits of the menu and of a puzzle as a player reads them off the
// screen: which key does what, and where the placements stand. The program
// takes every key the buffer accepted before it polls idle again, so the
// model takes the same keys in the same order.
struct game_model {
    wait state = wait::menu;
    int group = -1;  // index into GROUPS
    std::array<int, PIECE_COUNT + 1> placed_file{};
    std::array<int, PIECE_COUNT + 1> placed_rank{};
    int selected = 0;
    bool verdict_correct = false;
    std::array<square, PIECE_COUNT + 1> hidden{};
    bool hidden_known = false;
    // A puzzle (or its retry) began and no key reached it yet: the page is
    // the fresh puzzle screen.
    bool fresh = false;
    int solved = 0;
    // What the keys made the program do, to show the storm reached it all.
    int wrong_verdicts = 0;
    int reveals = 0;
    // Set when a verdict came before the test could know the hidden squares.
    bool lost = false;

    bool any_placed() const {
        for (int piece = KING; piece <= ROOK; ++piece)
            if (placed_file[piece] != 0) return true;
        return false;
    }

    void clear_placements() {
        placed_file = {};
        placed_rank = {};
    }

    // Code 0 is an extended key, which only ends a verdict.
    void take(std::uint8_t code) {
        const bool ordinary = code != 0;
        switch (state) {
            case wait::menu:
                for (std::size_t g = 0; g < GROUPS.size(); ++g) {
                    if (ordinary && code == GROUPS[g].menu_key) {
                        group = static_cast<int>(g);
                        begin_puzzle();
                    }
                }
                return;
            case wait::piece:
                fresh = false;
                if (ordinary && code == KEY_ENTER) ++reveals;
                if (ordinary && code >= '1' && code <= '5' && placed_file[code - '0'] == 0) {
                    selected = code - '0';
                    state = wait::file;
                }
                return;
            case wait::file:
                if (ordinary && code == KEY_ENTER) ++reveals;
                if (ordinary && ((code >= 'a' && code <= 'h') || (code >= 'A' && code <= 'H'))) {
                    placed_file[static_cast<std::size_t>(selected)] = (code | 0x20) - 'a' + 1;
                    state = wait::rank;
                }
                return;
            case wait::rank:
                if (ordinary && code == KEY_ENTER) ++reveals;
                if (ordinary && code >= '1' && code <= '8') {
                    placed_rank[static_cast<std::size_t>(selected)] = code - '0';
                    state = wait::piece;
                    for (int piece = KING; piece <= ROOK; ++piece)
                        if (placed_rank[piece] == 0) return;
                    judge();
                }
                return;
            case wait::verdict:
                clear_placements();
                if (verdict_correct) {
                    ++solved;
                    begin_puzzle();
                } else {
                    ++wrong_verdicts;
                    state = wait::piece;
                    fresh = true;
                }
                return;
        }
    }

    void begin_puzzle() {
        state = wait::piece;
        clear_placements();
        hidden_known = false;
        fresh = true;
    }

    void judge() {
        state = wait::verdict;
        if (!hidden_known) {
            lost = true;
            return;
        }
        verdict_correct = true;
        for (int piece = KING; piece <= ROOK; ++piece)
            verdict_correct = verdict_correct && placed_file[piece] == hidden[piece].column &&
                              9 - placed_rank[piece] == hidden[piece].row;
    }
};

// ---- one run of the program -----------------------------------------------

struct verdict_rows {
    std::vector<std::uint8_t> blank = std::vector<std::uint8_t>(8 * rt::PAGE_WIDTH, 0);
    std::array<std::vector<std::uint8_t>, 2> mode_1, mode_13;  // wrong, correct
};

class storm_run {
public:
    storm_run(int run, const verdict_rows& rows, const std::set<int>& forbidden)
        : run_(run),
          rng_(split_mix(soak_seed ^ split_mix(static_cast<std::uint64_t>(run)))),
          rows_(rows),
          forbidden_(forbidden) {
        // Whole milliseconds, so that the reported time of day is exact.
        time_of_day_ = static_cast<double>(split_mix(soak_seed + static_cast<std::uint64_t>(run)) % 86'400'000u) /
                       1000.0;
        group_ = run % static_cast<int>(GROUPS.size());
        menu_bursts_left_ = static_cast<int>(next(MOST_MENU_BURSTS + 1));
    }

    // Plays the run; false when it failed (the failure is reported).
    bool play(int puzzles) {
        puzzles_ = puzzles;
        rt::reset(test_support::headless_options(time_of_day_));
        reset_program_state();
        // Any error box is a failure; No ends the program at once.
        rt::set_message_boxes({[this](const std::string& title, const std::string& text) {
                                   ++boxes_;
                                   failure_ = true;
                                   ADD_FAILURE() << "error box \"" << title << "\": " << text << where();
                                   return false;
                               },
                               [this](const std::string& title, const std::string& text) {
                                   ++boxes_;
                                   ADD_FAILURE() << "critical box \"" << title << "\": " << text << where();
                               }});
        rt::set_idle_hook([this] { on_idle_poll(); });
        const rt::RunResult result = rt::run_here(run_program);
        rt::set_idle_hook(nullptr);
        rt::set_message_boxes({});

        if (failure_) return false;
        EXPECT_TRUE(result.ended) << "the program returned by itself" << where();
        EXPECT_EQ(result.exit_code, rt::EXIT_NORMAL) << where();
        EXPECT_EQ(boxes_, 0) << where();
        EXPECT_EQ(model_.solved, puzzles_) << "the run ended before its puzzles were solved" << where();
        EXPECT_EQ(pending_error.load(), 0) << where();
        return !::testing::Test::HasFailure();
    }

    struct tally {
        long idle_polls = 0, keys = 0, dropped = 0, screens_checked = 0, wrong_verdicts = 0, reveals = 0;
    };
    void add_to(tally& t) const {
        t.idle_polls += total_polls_;
        t.keys += keys_sent_;
        t.dropped += keys_dropped_;
        t.screens_checked += screens_checked_;
        t.wrong_verdicts += model_.wrong_verdicts;
        t.reveals += model_.reveals;
    }

private:
    std::uint64_t next(std::uint64_t n) { return rng_() % n; }

    std::string where() const {
        std::ostringstream out;
        out << "\n  at: seed " << soak_seed << ", run " << run_ << " (time of day " << std::fixed
            << std::setprecision(3) << time_of_day_ << " s, menu key "
            << GROUPS[static_cast<std::size_t>(group_)].menu_key << "), puzzle " << model_.solved + 1
            << " of the run, key " << keys_sent_ << " of the run's key sequence, idle poll " << polls_in_puzzle_
            << " of the puzzle\n  last burst (codes, 0/scan for extended keys): "
            << (last_burst_.empty() ? "none" : last_burst_) << "\n  again: key_storm_tests --soak-seed=" << soak_seed
            << " --soak-puzzles=" << (run_ + 1) * PUZZLES_PER_RUN;
        return out.str();
    }

    [[noreturn]] void fail(const std::string& what) {
        ADD_FAILURE() << what << where();
        failure_ = true;
        program_ended = 1;
        rt_stop_program();
    }

    void push(std::uint8_t code, std::uint8_t scan) {
        ++keys_sent_;
        if (!last_burst_.empty()) last_burst_ += ' ';
        last_burst_ += code != 0 ? std::to_string(code) : "0/" + std::to_string(scan);
        if (rt::key_press(code, scan)) {
            model_.take(code);
        } else {
            ++keys_dropped_;
            last_burst_ += "(dropped)";
        }
    }

    std::uint8_t random_file_key() {
        return static_cast<std::uint8_t>((next(2) != 0 ? 'a' : 'A') + next(8));
    }

    std::uint8_t random_rank_key() { return static_cast<std::uint8_t>('1' + next(8)); }

    // Any key but Esc, with the keys a puzzle acts on made likely.
    void push_storm_key(bool in_menu) {
        const std::uint64_t kind = next(100);
        if (kind < 20) {
            push(0, static_cast<std::uint8_t>(next(256)));  // extended: code 0 and a scan code
            return;
        }
        std::uint8_t code;
        if (kind < 55) {
            code = static_cast<std::uint8_t>(1 + next(255));  // any character code
        } else {
            switch (next(4)) {
                case 0: code = static_cast<std::uint8_t>('1' + next(5)); break;  // a piece
                case 1: code = random_file_key(); break;
                case 2: code = random_rank_key(); break;
                default: code = KEY_ENTER; break;
            }
        }
        if (code == KEY_ESC) code = KEY_ENTER;
        // In the menu only the chosen group's key may choose.
        if (in_menu && code >= '1' && code <= '3') code = static_cast<std::uint8_t>(code + 3);
        push(code, static_cast<std::uint8_t>(next(256)));
    }

    void push_storm(bool in_menu) {
        const int length = 1 + static_cast<int>(next(LONGEST_BURST));
        for (int i = 0; i < length; ++i) push_storm_key(in_menu);
    }

    // From whatever wait the storm left, the keys towards a correct verdict:
    // finish the current piece, place the rest anywhere, and once a verdict
    // has cleared every placement, place all five on their hidden squares.
    void push_solving_keys() {
        switch (model_.state) {
            case wait::menu: break;
            case wait::file: push(random_file_key(), 0); break;
            case wait::rank: push(random_rank_key(), 0); break;
            case wait::verdict: {
                // Any key but Esc ends it; ending a correct one starts the
                // next puzzle, whose first idle poll must see it untouched.
                const std::uint8_t code = static_cast<std::uint8_t>(1 + next(255));
                push(code == KEY_ESC ? 0 : code, static_cast<std::uint8_t>(next(256)));
                break;
            }
            case wait::piece:
                if (!model_.any_placed()) {
                    for (int piece = KING; piece <= ROOK; ++piece) {
                        push(static_cast<std::uint8_t>('0' + piece), 0);
                        const int file_key = (next(2) != 0 ? 'a' : 'A') + model_.hidden[piece].column - 1;
                        push(static_cast<std::uint8_t>(file_key), 0);
                        push(static_cast<std::uint8_t>('0' + 9 - model_.hidden[piece].row), 0);
                    }
                } else {
                    for (int piece = KING; piece <= ROOK; ++piece) {
                        if (model_.placed_file[piece] != 0) continue;
                        push(static_cast<std::uint8_t>('0' + piece), 0);
                        push(random_file_key(), 0);
                        push(random_rank_key(), 0);
                    }
                }
                break;
        }
    }

    const std::vector<std::uint8_t>& expected_row_4() const {
        if (model_.state != wait::verdict) return rows_.blank;
        const auto& rows = GROUPS[static_cast<std::size_t>(model_.group)].mode == 13 ? rows_.mode_13 : rows_.mode_1;
        return rows[model_.verdict_correct ? 1 : 0];
    }

    // The puzzle as it first stands: the rule of the hidden squares, the
    // counts, and a clue digit on every square.
    void check_fresh_puzzle(const rt::PageSnapshot& page) {
        const group_look& look = GROUPS[static_cast<std::size_t>(model_.group)];
        if (page.mode != look.mode) fail("screen mode " + std::to_string(page.mode));
        const auto& hidden = model_.hidden;
        for (int i = KING; i <= ROOK; ++i) {
            const square at = hidden[i];
            if (at.column < 1 || at.column > 8 || at.row < 1 || at.row > 8)
                fail("piece " + std::to_string(i) + " hidden off the board");
            for (int j = KING; j < i; ++j) {
                const std::string pair = "pieces " + std::to_string(j) + " and " + std::to_string(i);
                if (hidden[j] == at) fail(pair + " share a square");
                if (share_a_line(hidden[j], at)) fail(pair + " share a file, a rank or a diagonal");
                if (knight_move_apart(hidden[j], at)) fail(pair + " are a knight's move apart");
                if (forbidden_.contains(std::abs(code_of(hidden[j]) - code_of(at))))
                    fail(pair + " differ by a forbidden code difference");
            }
        }
        const board_grid clues = expected_clues(hidden);
        if (attack_counts != clues) fail("the attack counts are not those of the hidden pieces");
        for (int piece = KING; piece <= ROOK; ++piece)
            if (attack_counts[hidden[piece].column][hidden[piece].row] != 0)
                fail("the square of piece " + std::to_string(piece) + " has a clue above 0");
        for (int column = 0; column <= 8; ++column) {
            for (int row = 0; row <= 8; ++row) {
                const int count = attack_counts[column][row];
                const bool on_board = column >= 1 && row >= 1;
                if (count < 0 || count > 5 || (!on_board && count != 0))
                    fail("attack count " + std::to_string(count) + " at [" + std::to_string(column) + "][" +
                         std::to_string(row) + "]");
                if (!on_board) continue;
                const auto shown = clue_on_square(page, {column, row});
                if (shown != std::pair(count, look.clue_colour)) {
                    std::ostringstream what;
                    what << "square (" << column << ", " << row << ") should show clue " << count << " in colour "
                         << look.clue_colour << ", shows ";
                    if (shown)
                        what << shown->first << " in colour " << shown->second;
                    else
                        what << "no digit";
                    const std::string path = test_support::failure_image_path("key_storm.clues");
                    test_support::write_page_image(page, path);
                    fail(what.str() + " (page written to " + path + ")");
                }
            }
        }
    }

    void on_idle_poll() {
        ++total_polls_;
        ++polls_in_puzzle_;
        if (model_.state != wait::menu && model_.solved != puzzle_seen_) {
            // A new puzzle: a storm of its own, and its own bound.
            puzzle_seen_ = model_.solved;
            polls_in_puzzle_ = 1;
            storm_bursts_left_ = static_cast<int>(next(MOST_STORM_BURSTS + 1));
        }
        if (polls_in_puzzle_ > IDLE_POLL_LIMIT)
            fail("the program still waits for keys after " + std::to_string(IDLE_POLL_LIMIT) +
                 " idle polls in one puzzle");
        if (pending_error.load() != 0) fail("run-time error " + std::to_string(pending_error.load()) + " raised");
        if (boxes_ != 0) fail("an error box was shown");
        if (program_ended.load() != 0) fail("the program marked itself ended");

        if (model_.state == wait::menu) {
            if (menu_bursts_left_ > 0) {
                --menu_bursts_left_;
                last_burst_.clear();
                push_storm(true);
            } else {
                last_burst_.clear();
                push(GROUPS[static_cast<std::size_t>(group_)].menu_key, 0);
            }
            return;
        }
        if (model_.lost) fail("a verdict came before the test saw the puzzle (too many keys between polls)");

        if (!model_.hidden_known) {
            model_.hidden = hidden_squares();
            model_.hidden_known = true;
        } else if (hidden_squares() != model_.hidden) {
            fail("the hidden pieces changed within a puzzle");
        }

        const rt::PageSnapshot page = rt::snapshot();
        if (text_row_pixels(page, 4) != expected_row_4()) {
            const std::string path = test_support::failure_image_path("key_storm.row4");
            test_support::write_page_image(page, path);
            fail(std::string("text row 4 should show ") +
                 (model_.state != wait::verdict ? "nothing"
                  : model_.verdict_correct      ? "\"" + CORRECT + "\""
                                                : "\"" + WRONG + "\"") +
                 " (page written to " + path + ")");
        }
        // A puzzle that no key has reached yet, also on its retry screen.
        if (model_.fresh) {
            check_fresh_puzzle(page);
            ++screens_checked_;
            model_.fresh = false;
        }

        last_burst_.clear();
        if (model_.state == wait::verdict && model_.verdict_correct && model_.solved + 1 == puzzles_) {
            ++model_.solved;
            rt::close_request();
        } else if (storm_bursts_left_ > 0) {
            --storm_bursts_left_;
            push_storm(false);
        } else {
            push_solving_keys();
        }
    }

    const int run_;
    std::mt19937_64 rng_;
    const verdict_rows& rows_;
    const std::set<int>& forbidden_;
    double time_of_day_ = 0;
    int group_ = 0;
    int puzzles_ = 0;
    game_model model_;
    int menu_bursts_left_ = 0;
    int storm_bursts_left_ = 0;
    int puzzle_seen_ = -1;  // solved puzzles when the current one was first seen
    int polls_in_puzzle_ = 0;
    int total_polls_ = 0;
    int keys_sent_ = 0;
    int keys_dropped_ = 0;
    int screens_checked_ = 0;
    int boxes_ = 0;
    bool failure_ = false;
    std::string last_burst_;
};

TEST(KeyStorm, ThousandsOfPuzzlesStayCorrectAndAreSolved) {
    verdict_rows rows;
    rows.mode_1 = {reference_text_row(1, WRONG), reference_text_row(1, CORRECT)};
    rows.mode_13 = {reference_text_row(13, WRONG), reference_text_row(13, CORRECT)};
    const std::set<int> forbidden = forbidden_code_differences();
    ASSERT_EQ(forbidden.size(), 31u);

    storm_run::tally tally;
    int played = 0;
    for (int run = 0; played < puzzles_to_play; ++run) {
        const int puzzles = std::min(PUZZLES_PER_RUN, puzzles_to_play - played);
        storm_run storm(run, rows, forbidden);
        // The first failing run is reported; the runs after it would only
        // repeat it.
        ASSERT_TRUE(storm.play(puzzles));
        played += puzzles;
        storm.add_to(tally);
    }
    std::cout << "played " << played << " puzzles: " << tally.keys << " keys (" << tally.dropped
              << " dropped by the full buffer), " << tally.idle_polls << " idle polls, " << tally.screens_checked
              << " fresh screens checked, " << tally.wrong_verdicts << " wrong verdicts, " << tally.reveals
              << " reveals; QUILL_SOAK_SEED=" << soak_seed << "\n";
    // The storm reached every part of the game.
    EXPECT_GT(tally.dropped, 0) << "no burst overfilled the key buffer";
    EXPECT_GT(tally.wrong_verdicts, 0);
    EXPECT_GT(tally.reveals, 0);
    EXPECT_GT(tally.screens_checked, played);
}

bool parse_number(std::string_view text, std::uint64_t& value) {
    if (text.empty()) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || value > (UINT64_MAX - 9) / 10) return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::uint64_t value = 0;
    if (const char* size = std::getenv("QUILL_SOAK_PUZZLES")) {
        if (!parse_number(size, value) || value == 0 || value > 100'000'000) {
            std::cerr << "QUILL_SOAK_PUZZLES: a number of puzzles, 1 or more\n";
            return 2;
        }
        puzzles_to_play = static_cast<int>(value);
    }
    if (const char* seed = std::getenv("QUILL_SOAK_SEED")) {
        if (!parse_number(seed, soak_seed)) {
            std::cerr << "QUILL_SOAK_SEED: a whole number\n";
            return 2;
        }
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--soak-puzzles=") && parse_number(arg.substr(15), value) && value > 0 &&
            value <= 100'000'000) {
            puzzles_to_play = static_cast<int>(value);
        } else if (arg.starts_with("--soak-seed=") && parse_number(arg.substr(12), value)) {
            soak_seed = value;
        } else {
            std::cerr << "unknown argument " << arg << "\nusage: " << argv[0]
                      << " [gtest flags] [--soak-puzzles=N] [--soak-seed=S]\n";
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
