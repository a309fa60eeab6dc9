// runtime_control.h: what the game never sees of the screen runtime: starting
// and stopping it, its threads, the window layer's side of keys, frames and
// window requests, and the seams that let tests drive it without a window
// (keys pushed into the key buffer, a fixed clock, scripted message boxes).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

inline constexpr int PAGE_WIDTH = 320;
inline constexpr int PAGE_HEIGHT = 200;
inline constexpr int PAGE_BYTES = PAGE_WIDTH * PAGE_HEIGHT;
inline constexpr int TEXT_COLUMNS = 40;
inline constexpr int TEXT_ROWS = 25;

// Process exit codes.
inline constexpr int EXIT_NORMAL = 0;
inline constexpr int EXIT_NO_WINDOW = 1;
// A critical error, or No in the error box: never reported as success.
inline constexpr int EXIT_RUNTIME_ERROR = 2;

// Ends the process, from any thread; every ending goes this way. The first
// cause to come decides the exit code and alone speaks: stdout is flushed,
// the line (given without its newline; empty: nothing) goes to standard
// error after any line of say_unless_ending already being written, and the
// process ends at once. A cause that comes later says nothing: after the
// program's end (the player's quit) it ends the process at once with that
// end's code; after any other cause it waits for that cause to end the
// process, unless it comes on the very thread still ending it (Xlib's
// handler when the critical error box loses its display), which ends at
// once with the code already decided. end_process itself allocates nothing
// (its callers may, to build the line); a cause that waits keeps whatever
// locks its caller holds (an Xlib handler holds its connection's), none of
// which the first cause needs to end the process.
[[noreturn]] void end_process(int code, std::string_view line);
// Writes the line (given without its newline) on standard error, about
// something the process goes on after, unless some cause has decided how
// the process ends: nothing follows the ending's line. A line already being
// written when the ending comes finishes before the ending's line. Allocates
// nothing, takes no lock.
void say_unless_ending(std::string_view line);

// 0x00RRGGBB per colour index.
using Palette = std::array<std::uint32_t, 256>;

// The 256-colour default palette; the mode 1 and start screen palettes are
// taken from it.
const Palette& default_palette();

struct PageSnapshot {
    int mode = 0;
    std::vector<std::uint8_t> pixels;  // PAGE_WIDTH x PAGE_HEIGHT, row by row
    Palette palette{};
    int text_row = 1;
    int text_column = 1;
    bool pending_wrap = false;
    float cursor_x = 0;
    float cursor_y = 0;
    std::uint64_t version = 0;  // grows with every change of the pixels or palette

    std::uint8_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y * PAGE_WIDTH + x)]; }
};

using Program = void (*)();

// The runtime's threads besides the program thread.
enum class ServiceThread { timer, display };

struct Options {
    // Seconds since midnight when the runtime starts; below 0: the local clock.
    double time_of_day = -1.0;
    // rt_timer_seconds keeps giving time_of_day: the fixed clock of tests.
    bool clock_frozen = false;
    // A window layer will create a window; without one rt_set_icon does not wait.
    bool window_layer = false;
    // Threaded runs: the display thread ends the process when the program ends.
    bool exit_process = true;
    // The longest idle wait of the program thread: the timer thread wakes it
    // this often in case nothing else does. A test puts it far off to see
    // that every event wakes the program by itself.
    std::chrono::milliseconds idle_wait_bound{30};
    // Called once per pass of the timer and display threads, on the thread
    // it names. Their loops throw nothing by themselves; a test throws from
    // here to see an exception leave them. Empty in the game.
    std::function<void(ServiceThread)> pass_hook{};
};

// A fresh runtime: the start screen, an empty key buffer, rnd_state 0x50000,
// every flag clear, headless message boxes and no idle hook. Call it before
// any other operation, with no threads running.
void reset(const Options& options);

// A consistent copy of the page on show.
PageSnapshot snapshot();

// What writes to the VGA ports set that the page does not show.
struct PortSettings {
    int blink = 0;  // 8: on, 0: off
    int palette_read_index = 0;
};
PortSettings port_settings();

std::uint32_t rnd_state();

// ---- keys, as the window layer delivers them -------------------------------

// Appends a key; false when the buffer was full (the key is lost) or the key
// ended a pause (it is consumed).
bool key_press(std::uint8_t code, std::uint8_t scan);
void pause_press();
// The close button, Alt+F4 and Ctrl+Break: the program ends as on Esc.
void close_request();
int keys_waiting();

// ---- message boxes ---------------------------------------------------------

struct MessageBoxes {
    // The error box: true for Yes (go on), false for No (end the program).
    std::function<bool(const std::string& title, const std::string& text)> ask_yes_no;
    // A box with only an OK button (critical errors).
    std::function<void(const std::string& title, const std::string& text)> notify;
};
// Headless runs answer Yes and print nothing unless a test scripts otherwise.
void set_message_boxes(MessageBoxes boxes);

// ---- running the program --------------------------------------------------

// Called by key_read_buffered each time it finds no key waiting, on the
// program thread: a headless test feeds keys, looks at the page or stops the
// run from here.
void set_idle_hook(std::function<void()> hook);

struct RunResult {
    bool ended = false;  // the program stopped through rt_stop_program
    int exit_code = EXIT_NORMAL;
};
// Runs the program on the calling thread, without other threads, until it
// stops. Only for headless use. Here as on the program thread, an exception
// that leaves the program ends the process as a critical error.
RunResult run_here(Program program);

// The program thread, the timer thread and the display thread, in that order.
void start_threads(Program program);
// After a run with exit_process off: waits for the three threads to end.
void join_threads();
int exit_code();

// ---- the window layer's side ----------------------------------------------

struct Frame {
    std::array<std::uint32_t, PAGE_BYTES> rgb{};  // 0x00RRGGBB per pixel
    std::uint64_t sequence = 0;                   // 1 for the first frame made
    std::uint64_t page_version = 0;
};

// Page pixels through the palette into frame pixels.
void convert_page(const std::uint8_t* pixels, const Palette& palette, std::uint32_t* out);

// The newest frame, or nullptr when none has come since the last call.
// Window thread only.
const Frame* take_frame();

// How the window shows the page.
enum class ScreenState {
    windowed,
    stretched,  // full screen, the picture stretched to the display
    square,     // full screen, square pixels: letterboxed to 320:200
};

struct WindowRequests {
    bool title_changed = false;
    std::string title;  // only when changed
    bool screen_changed = false;
    ScreenState screen = ScreenState::windowed;
    bool smoothing = false;
    bool icon_requested = false;
};
void window_created();
bool window_exists();
// What the program asked of the window since the last call. Window thread only.
WindowRequests take_window_requests();
// The state the window is in, or is to take at its next turn.
ScreenState window_screen();
// Alt+Enter, from whichever thread reads the keys: the window takes the next
// of its screens (window, stretched, square, window) at its next turn, and
// later requests of the program are compared with that state.
void cycle_window_screen();
// The title to create the window with: the one set so far, else "Untitled".
std::string window_title();

}  // namespace rt
