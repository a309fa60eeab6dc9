// threads_tests.cpp: the threaded run: frames made while the program changes
// modes, a close request while it draws, the pause, and window requests.
#include <atomic>
#include <thread>

#include "common/program_state.h"
#include "tests/screen/screen_fixture.h"

namespace {

std::atomic<int> mode_changes{0};

// Keeps drawing; each key changes the mode and fills the new page in one
// colour, which the pixels drawn afterwards keep.
void key_driven_program() {
    int fill = 1;
    screen_set_mode(13, 0, 0, 0, 0, MODE_GIVEN);
    check_point();
    draw_line_box(0, 0, 319, 199, fill, KIND_FILLED_BOX, 0, LINE_ABSOLUTE_WITH_COLOUR);
    check_point();
    for (int n = 0;; ++n) {
        if (!key_read_buffered().empty()) {
            ++fill;
            screen_set_mode(fill % 2 != 0 ? 13 : 1, 0, 0, 0, 0, MODE_GIVEN);
            check_point();
            draw_line_box(0, 0, 319, 199, fill, KIND_FILLED_BOX, 0, LINE_ABSOLUTE_WITH_COLOUR);
            check_point();
            mode_changes.fetch_add(1);
        }
        draw_pixel(static_cast<float>(n % 320), static_cast<float>(n / 320 % 200), fill, PIXEL_COLOUR_GIVEN);
        check_point();
    }
}

TEST(ThreadedRun, FramesDuringModeChangesThenCloseJoinsAllThreads) {
    rt::reset(headless_options());
    mode_changes.store(0);
    rt::start_threads(key_driven_program);
    int frames = 0;
    std::uint64_t last_sequence = 0;
    const bool enough = wait_until([&] {
        if (const rt::Frame* frame = rt::take_frame()) {
            EXPECT_GT(frame->sequence, last_sequence);
            last_sequence = frame->sequence;
            ++frames;
            // A frame is copied whole under the lock: one colour everywhere.
            const std::uint32_t first = frame->rgb[0];
            int torn = 0;
            for (std::uint32_t rgb : frame->rgb) torn += rgb != first ? 1 : 0;
            EXPECT_EQ(torn, 0) << "frame " << frame->sequence;
            rt::key_press(' ', 0x39);  // the next mode change, while frames go on
        }
        return frames >= 6 && mode_changes.load() >= 4;
    });
    EXPECT_TRUE(enough);
    rt::close_request();  // the program thread is drawing now
    rt::join_threads();
    EXPECT_EQ(threads_done.load(), 3);
    EXPECT_TRUE(shutdown_requested.load());
    EXPECT_EQ(rt::exit_code(), rt::EXIT_NORMAL);
}

std::atomic<long> turns{0};

void busy_program() {
    for (;;) {
        turns.fetch_add(1);
        check_point();
    }
}

TEST(ThreadedRun, PauseHoldsTheProgramUntilAKeyThatIsConsumed) {
    rt::reset(headless_options());
    turns.store(0);
    rt::start_threads(busy_program);
    ASSERT_TRUE(wait_until([] { return turns.load() > 0; }));
    rt::pause_press();
    // The program thread has taken the pause once it cleared check_pending.
    ASSERT_TRUE(wait_until([] { return !check_pending.load(); }));
    const long held = turns.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(turns.load(), held);

    EXPECT_FALSE(rt::key_press('x', 0x2D));
    EXPECT_EQ(rt::keys_waiting(), 0);
    EXPECT_TRUE(wait_until([held] { return turns.load() > held; }));

    rt::pause_press();  // a pause does not hold up the shutdown
    rt::close_request();
    rt::join_threads();
    EXPECT_EQ(threads_done.load(), 3);
}

TEST_F(FreshRuntime, WindowRequestsAreRecordedForTheWindowThread) {
    EXPECT_EQ(rt::window_title(), "Untitled");
    rt_set_title(std::string("Quill\0endar", 11));
    rt_set_fullscreen(0, 0);
    rt_set_icon(nullptr, nullptr, 0);  // no window in this run: returns at once
    rt::WindowRequests r = rt::take_window_requests();
    EXPECT_TRUE(r.title_changed);
    EXPECT_EQ(r.title, "Quill");
    EXPECT_EQ(rt::window_title(), "Quill");
    EXPECT_TRUE(r.screen_changed);
    EXPECT_EQ(r.screen, rt::ScreenState::stretched);
    EXPECT_FALSE(r.smoothing);
    EXPECT_FALSE(r.icon_requested);

    rt_set_fullscreen(2, 0);  // the same state: nothing new
    r = rt::take_window_requests();
    EXPECT_FALSE(r.title_changed);
    EXPECT_FALSE(r.screen_changed);
    rt_set_fullscreen(3, 1);
    r = rt::take_window_requests();
    EXPECT_TRUE(r.screen_changed);
    EXPECT_EQ(r.screen, rt::ScreenState::square);
    EXPECT_EQ(rt::window_screen(), rt::ScreenState::square);
    EXPECT_TRUE(r.smoothing);

    // Alt+Enter steps through the screens, each a request of its own; from
    // the window the program's full screen is a change again.
    const rt::ScreenState steps[] = {rt::ScreenState::windowed, rt::ScreenState::stretched,
                                     rt::ScreenState::square};
    for (const rt::ScreenState step : steps) {
        rt::cycle_window_screen();
        r = rt::take_window_requests();
        EXPECT_TRUE(r.screen_changed);
        EXPECT_EQ(r.screen, step);
        EXPECT_TRUE(r.smoothing);  // Alt+Enter keeps what the program chose
    }
    rt::cycle_window_screen();
    rt::take_window_requests();
    rt_set_fullscreen(3, 1);
    EXPECT_TRUE(rt::take_window_requests().screen_changed);

    rt_raise_error(ERROR_SUBSCRIPT_OUT_OF_RANGE);
    rt_set_title("Other");
    EXPECT_EQ(rt::window_title(), "Quill");
}

struct MethodCase {
    std::int32_t method;
    bool changed;  // after full screen stretched
    rt::ScreenState screen;
};

TEST_F(FreshRuntime, EachFullScreenMethodAsksForItsScreen) {
    using enum rt::ScreenState;
    const MethodCase cases[] = {
        {0, false, stretched}, {1, true, windowed}, {2, false, stretched}, {3, true, square},
        {4, true, windowed},   {5, false, stretched}, {-1, false, stretched},  // no way of showing: ignored
    };
    for (const MethodCase& c : cases) {
        rt::reset(headless_options());
        rt_set_fullscreen(0, 0);
        rt::take_window_requests();
        rt_set_fullscreen(c.method, 0);
        const rt::WindowRequests r = rt::take_window_requests();
        EXPECT_EQ(r.screen_changed, c.changed) << "method " << c.method;
        EXPECT_EQ(r.screen, c.screen) << "method " << c.method;
        EXPECT_EQ(rt::window_screen(), c.screen) << "method " << c.method;
    }
}

TEST(WindowIcon, WaitsForTheWindowThenAsksForTheIcon) {
    rt::Options options = headless_options();
    options.window_layer = true;
    rt::reset(options);
    std::thread program([] { rt_set_icon(nullptr, nullptr, 0); });
    rt::window_created();
    program.join();
    EXPECT_TRUE(rt::take_window_requests().icon_requested);
}

}  // namespace
