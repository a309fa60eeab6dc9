// threaded_game_tests.cpp: the real game on its program, timer and display
// threads, with this thread as the window layer: it delivers the keys, as
// the keys thread does, and takes the frames, as the window thread does.
//
// Waiting for the other threads is a bounded poll, never a timed claim: the
// bound only keeps a broken build from hanging and is far beyond any run.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/program_state.h"
#include "play/program.h"
#include "screen/runtime.h"
#include "screen/runtime_control.h"
#include "tests/play/game_driver.h"
#include "tests/support/run_options.h"

namespace {

using namespace play_test;
using namespace std::chrono_literals;

constexpr auto GIVE_UP = 60s;

// The colours the game's screens use, by mode (0x00RRGGBB).
const std::map<int, std::map<int, std::uint32_t>> KNOWN_COLOURS{
    {1, {{0, 0x000000}, {1, 0x00AAAA}, {2, 0xAA00AA}, {3, 0xAAAAAA}}},
    {13, {{0, 0x000000}, {1, 0x0000AA}, {2, 0x00AA00}, {7, 0xAAAAAA}, {8, 0x555555}, {10, 0x55FF55}, {15, 0xFFFFFF}}},
};

std::string rgb_text(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

// What the window thread does with the runtime: it takes each new frame and
// pushes keys.
class window_side {
public:
    // Polls until the condition holds, taking frames meanwhile.
    template <typename Condition>
    bool wait_until(Condition condition) {
        const auto give_up = std::chrono::steady_clock::now() + GIVE_UP;
        for (;;) {
            take_frame();
            if (condition()) return true;
            if (std::chrono::steady_clock::now() > give_up) return false;
            std::this_thread::sleep_for(1ms);
        }
    }

    // Until the program has taken every key and polls for the next: an
    // extended key that the menu and the piece, file and rank waits ignore
    // is taken only once all keys before it have been served. Taking it
    // also orders the program's writes before it ahead of this thread's
    // reads of the program's state.
    bool settle() {
        if (!wait_until([] { return rt::keys_waiting() < 15; })) return false;
        if (!rt::key_press(0, SCAN_F1)) return false;
        return wait_until([] { return rt::keys_waiting() == 0; });
    }

    // The newest frame shows the page as it stands now, colour for colour.
    ::testing::AssertionResult frame_shows_page() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const rt::PageSnapshot page = rt::snapshot();
            if (!wait_until([&] { return latest_ != nullptr && latest_->page_version >= page.version; }))
                return ::testing::AssertionFailure() << "no frame of page version " << page.version << " came";
            if (latest_->page_version != page.version) continue;  // the page changed meanwhile
            for (const auto& [index, rgb] : KNOWN_COLOURS.at(page.mode))
                if (page.palette[index] != rgb)
                    return ::testing::AssertionFailure() << "mode " << page.mode << ", colour " << index << " is "
                                                         << rgb_text(page.palette[index]);
            for (int y = 0; y < rt::PAGE_HEIGHT; ++y) {
                for (int x = 0; x < rt::PAGE_WIDTH; ++x) {
                    const std::uint32_t expected = page.palette[page.pixel(x, y)];
                    const std::uint32_t got = latest_->rgb[static_cast<std::size_t>(y * rt::PAGE_WIDTH + x)];
                    if (got != expected)
                        return ::testing::AssertionFailure() << "frame " << latest_->sequence << " at (" << x << ", "
                                                             << y << "): expected " << rgb_text(expected)
                                                             << ", got " << rgb_text(got);
                }
            }
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the page kept changing";
    }

    int frames() const { return frames_; }

private:
    void take_frame() {
        if (const rt::Frame* frame = rt::take_frame()) {
            EXPECT_GT(frame->sequence, last_sequence_);
            last_sequence_ = frame->sequence;
            latest_ = frame;  // stays ours until the next frame is taken
            ++frames_;
        }
    }

    const rt::Frame* latest_ = nullptr;
    std::uint64_t last_sequence_ = 0;
    int frames_ = 0;
};

// The three threads of one run; a test that stops early still ends them.
class running_game {
public:
    explicit running_game(rt::Program program) { rt::start_threads(program); }
    ~running_game() { close_and_join(); }
    running_game(const running_game&) = delete;
    running_game& operator=(const running_game&) = delete;

    void close_and_join() {
        if (joined_) return;
        joined_ = true;
        rt::close_request();
        rt::join_threads();
    }

private:
    bool joined_ = false;
};

bool row_4_shows(const std::vector<std::uint8_t>& row) { return text_row_pixels(rt::snapshot(), 4) == row; }

// Every square shows the clue of the hidden pieces, in group 3's clue colour.
void expect_clues(const std::array<square, PIECE_COUNT + 1>& hidden) {
    const rt::PageSnapshot page = rt::snapshot();
    ASSERT_EQ(page.mode, 13);
    const board_grid clues = expected_clues(hidden);
    for (int column = 1; column <= 8; ++column)
        for (int row = 1; row <= 8; ++row)
            EXPECT_EQ(clue_on_square(page, {column, row}), std::pair(int{clues[column][row]}, 1))
                << "square " << column << ", " << row;
}

TEST(ThreadedGame, PlaysWithFramesAndEndsOnACloseRequestWhileDrawing) {
    const auto wrong_row = reference_text_row(13, WRONG);
    const auto correct_row = reference_text_row(13, CORRECT);

    rt::reset(test_support::headless_options(FIXED_TIME_OF_DAY));
    reset_program_state();
    window_side window;
    running_game game(run_program);

    // The menu, in mode 1.
    ASSERT_TRUE(window.settle());
    EXPECT_EQ(rt::snapshot().mode, 1);
    EXPECT_TRUE(window.frame_shows_page());

    // "2": the mode changes to 13 while the display thread makes frames; the
    // board screen and the first puzzle follow.
    press("2");
    ASSERT_TRUE(window.settle());
    const auto hidden = hidden_squares();
    expect_clues(hidden);
    EXPECT_TRUE(window.frame_shows_page());

    // Two pieces placed, then Enter shows all five.
    press(placement_keys(KING, hidden[KING]) + placement_keys(QUEEN, hidden[QUEEN]) + "\r");
    ASSERT_TRUE(window.settle());
    {
        const rt::PageSnapshot page = rt::snapshot();
        for (int piece = KING; piece <= ROOK; ++piece) {
            const auto icon = icon_on_square(page, hidden[piece]);
            ASSERT_TRUE(icon.has_value()) << "piece " << piece;
            EXPECT_EQ(icon->piece, piece);
        }
    }

    // The Rook one rank off: the wrong verdict, then the same puzzle again.
    auto rook_off = hidden;
    rook_off[ROOK].row = rook_off[ROOK].row % 8 + 1;
    press(placement_keys(BISHOP, hidden[BISHOP]) + placement_keys(KNIGHT, hidden[KNIGHT]) +
          placement_keys(ROOK, rook_off[ROOK]));
    ASSERT_TRUE(window.wait_until([&] { return row_4_shows(wrong_row); }));
    EXPECT_TRUE(window.frame_shows_page());
    press("x");
    ASSERT_TRUE(window.settle());
    EXPECT_EQ(hidden_squares(), hidden);
    EXPECT_TRUE(row_4_shows(std::vector<std::uint8_t>(8 * rt::PAGE_WIDTH, 0)));
    expect_clues(hidden);

    // All five on their squares: the correct verdict.
    press(placement_keys(hidden));
    ASSERT_TRUE(window.wait_until([&] { return row_4_shows(correct_row); }));
    EXPECT_TRUE(window.frame_shows_page());

    // The key after the verdict starts the next puzzle and Enters typed
    // behind it keep the program drawing; the close request comes once it
    // has begun.
    const std::uint64_t verdict_version = rt::snapshot().version;
    press(" ");
    for (int i = 0; i < 14; ++i) rt::key_press(KEY_ENTER, 0x1C);
    ASSERT_TRUE(window.wait_until([&] { return rt::snapshot().version != verdict_version; }));
    game.close_and_join();

    EXPECT_EQ(rt::exit_code(), rt::EXIT_NORMAL);
    EXPECT_EQ(threads_done.load(), 3);
    EXPECT_EQ(program_ended.load(), 1);
    EXPECT_GE(window.frames(), 4) << "menu, puzzle, wrong and correct verdict each showed in a frame";
}

}  // namespace
