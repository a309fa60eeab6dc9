// runtime_internal.h: what the screen runtime's own files share: the page and
// the lock that guards it, the window requests, the idle wait, the exception
// that ends the program and the gate every end of the process passes.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "screen/modes.h"
#include "screen/runtime.h"
#include "screen/runtime_control.h"

namespace rt::detail {

// Thrown by rt_stop_program and caught only where the runtime started the
// program. On purpose not a std::exception: no handler for those may stop it.
struct program_stopped {};

// The emulated VGA ports: what their writes set, all 0 on a new page.
struct VgaPorts {
    // Nothing here blinks or reads the palette back; these are only kept.
    std::uint8_t blink = 0;  // 8: on
    std::uint8_t read_index = 0;
    std::uint8_t write_index = 0;
    int component = 0;  // which of red, green, blue the next data write sets
    std::array<std::uint8_t, 3> rgb{};
};

struct Page {
    const Mode* mode = nullptr;
    std::array<std::uint8_t, PAGE_BYTES> pixels{};
    Palette palette{};
    int foreground = 0;
    int background = 0;
    int text_row = 1;
    int text_column = 1;
    bool pending_wrap = false;
    float cursor_x = 0;
    float cursor_y = 0;
    std::uint64_t version = 0;
    VgaPorts ports;
};

// What the program set or asked of the window, and the window's state.
struct WindowSettings {
    bool title_set = false;
    std::string title;
    bool title_changed = false;
    ScreenState screen = ScreenState::windowed;
    bool smoothing = false;
    bool screen_changed = false;
    bool icon_requested = false;
};

// One small lock for everything the program thread shares with the display,
// window and keys threads: each drawing or text operation takes it once, the
// display thread only to copy the page, the window thread to take requests,
// and whichever thread delivers a key to record Alt+Enter: the keys thread,
// or the window thread with the keys typed before the keys thread listened
// and with freeglut's callbacks in a game without the keys thread.
extern std::mutex page_and_window_lock;
extern Page page;                         // guarded by page_and_window_lock
extern WindowSettings window_settings;    // guarded by page_and_window_lock

inline bool error_pending() { return pending_error.load(std::memory_order_relaxed) != 0; }

// Inside a handler for an exception that left the program or any other
// thread, other than the stop: ends the process as a critical error, "Out of
// memory" for std::bad_alloc, otherwise with the exception's own text.
[[noreturn]] void end_on_escaped_exception();

// The gate of rt::end_process, for a cause that ends the process its own way
// (the critical error shows its box first). Returns only to the first cause,
// once no line of rt::say_unless_ending is being written, and that cause
// must then end the process with this code; a later cause never returns.
void pass_ending_gate(int code);
// The program has ended (the player quit, it ran out, or No in the error
// box) in a run whose display thread ends the process: unless a cause came
// first, this decides the exit code, and from here on any other cause ends
// the process with it at once, saying nothing.
void decide_program_end(int code);
// The display thread, once the program's threads have stopped: ends the
// process with the program's code, or waits for the cause that came first.
[[noreturn]] void end_program_run(int code);

void set_exit_code(int code);
// Called where the program ends (rt_stop_program, close_request, a program
// that runs out): in a run whose display thread ends the process, the end
// decides the exit code from here on.
void note_program_end();
// True from rt::start_threads on: other threads can wake the program thread.
bool threads_running();

// The program thread's idle wait. A program waiting for a key polls the key
// buffer without pause; once the polls show that it does nothing else, the
// next check point lets the program thread sleep until something arrives for
// it instead of burning a processor.
//
// Whether the key polls have asked for an idle wait; clears the request.
bool take_idle_request();
// Sleeps until a key waits, check_pending is set again, or the next wake of
// any kind. Program thread only.
void wait_for_program_event();
// Ends that sleep; called after every change the program thread must see (a
// key, a pause, a close, the shutdown, an error), and by the timer thread
// every few ticks as a safety net that bounds the sleep.
void wake_program();

// Waits until the display thread stops making frames, for a change of mode;
// a no-op when no display thread runs.
class DisplayHold {
public:
    DisplayHold();
    ~DisplayHold();
    DisplayHold(const DisplayHold&) = delete;
    DisplayHold& operator=(const DisplayHold&) = delete;

private:
    std::uint64_t ticket_ = 0;
};

// Parts of rt::reset, one per file.
void reset_page();
void reset_keys();
void reset_errors();
void reset_clock(const Options& options);

}  // namespace rt::detail
