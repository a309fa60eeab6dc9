// threads.cpp: starting, running and stopping the program; the timer and
// display threads; frames for the window thread and the program's requests
// to the window.
//
// The display thread makes a frame when the page has changed, on its first
// 16 ms pass after the change but never on two passes in a row: a change shows
// within one pass, and a page that keeps changing gives about 30 frames a
// second. It copies the page and its palette under the page lock, turns them
// into colours outside it, and hands the frame to the window thread through a
// triple buffer, so neither side ever waits for the other.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <optional>
#include <thread>

#include "screen/runtime_internal.h"

std::atomic<bool> check_pending{false};
std::atomic<bool> program_paused{false};
std::atomic<bool> shutdown_requested{false};
std::atomic<std::int32_t> pending_error{0};
std::atomic<std::int32_t> program_ended{0};
std::atomic<std::int32_t> threads_done{0};

namespace rt::detail {

WindowSettings window_settings;

namespace {

using namespace std::chrono_literals;
constexpr auto DISPLAY_PASS = 16ms;
constexpr auto ICON_WAIT_STEP = 100ms;

Options run_options;
std::atomic<int> process_exit_code{rt::EXIT_NORMAL};
std::atomic<bool> window_ready{false};

// True from start_threads on: a display thread serves the page.
std::atomic<bool> threaded_run{false};
std::thread program_thread;
std::thread timer_thread;
std::thread display_thread;

// The mode-change handshake: the program thread asks with a new ticket, the
// display thread acknowledges it and makes no frame until it is released.
std::atomic<std::uint64_t> hold_asked{0};
std::atomic<std::uint64_t> hold_acknowledged{0};
std::atomic<std::uint64_t> hold_released{0};
// The display thread sleeps between its passes on this signal, so that a
// mode change is acknowledged at once instead of at the next pass; the
// program thread waits for the acknowledgement on it too, and the timer
// thread for the shutdown.
std::mutex display_lock;
std::condition_variable display_signal;
// Passes from one frame to the next at the least.
constexpr unsigned FRAME_SPACING = 2;

// Triple buffer: the display thread fills its own frame and swaps it with the
// middle one; the window thread swaps its own with the middle one when the
// middle holds a frame it has not seen.
constexpr unsigned FRESH = 4;
std::array<Frame, 3> frames;
std::atomic<unsigned> middle_frame{1};
unsigned display_frame = 0;  // display thread only
unsigned window_frame = 2;   // window thread only
std::uint64_t frames_made = 0;

void publish_frame(const std::vector<std::uint8_t>& pixels, const Palette& palette, std::uint64_t version) {
    Frame& frame = frames[display_frame];
    rt::convert_page(pixels.data(), palette, frame.rgb.data());
    frame.sequence = ++frames_made;
    frame.page_version = version;
    display_frame = middle_frame.exchange(display_frame | FRESH, std::memory_order_acq_rel) & 3;
}

// Runs the program on the calling thread: true when it stopped through
// rt_stop_program, false when it ran to its end. Any other exception ends the
// process as a critical error, as the runtime's own out of memory does.
bool run_until_stopped(Program program) {
    try {
        program();
        return false;
    } catch (const program_stopped&) {
        return true;
    } catch (...) {
        end_on_escaped_exception();
    }
}

void program_main(Program program) {
    if (!run_until_stopped(program)) {
        // A program that runs to its end ends as on a stop.
        note_program_end();
        program_ended.store(1);
        threads_done.fetch_or(1);
    }
    while (!shutdown_requested.load()) std::this_thread::sleep_for(DISPLAY_PASS);
}

// Bounds the program thread's idle wait; every real event ends it sooner.
// Waits on the display signal, which the shutdown gives, so that the timer
// thread ends at once then, however long the bound.
void timer_main() {
    std::unique_lock lock(display_lock);
    while (!display_signal.wait_for(lock, run_options.idle_wait_bound, [] { return shutdown_requested.load(); })) {
        lock.unlock();
        if (run_options.pass_hook) run_options.pass_hook(ServiceThread::timer);
        wake_program();
        lock.lock();
    }
    threads_done.fetch_or(2);
}

// Between passes the display thread touches no page, so a hold asked for
// meanwhile is acknowledged as soon as it comes.
void sleep_between_passes() {
    const auto next_pass = std::chrono::steady_clock::now() + DISPLAY_PASS;
    std::unique_lock lock(display_lock);
    for (;;) {
        const std::uint64_t asked = hold_asked.load();
        if (asked != hold_acknowledged.load()) {
            hold_acknowledged.store(asked);
            display_signal.notify_all();
        }
        if (!display_signal.wait_until(lock, next_pass, [] { return hold_asked.load() != hold_acknowledged.load(); }))
            return;
    }
}

void display_main() {
    std::vector<std::uint8_t> pixels(PAGE_BYTES);
    Palette palette{};
    bool any_frame = false;
    std::uint64_t shown_version = 0;
    unsigned passes_since_frame = FRAME_SPACING;
    // The first pass comes one pass after the start: a program that draws its
    // first screen at once shows it in the first frame.
    for (sleep_between_passes(); program_ended.load() == 0; sleep_between_passes()) {
        if (run_options.pass_hook) run_options.pass_hook(ServiceThread::display);
        // While a mode change holds the display, no frame is made.
        if (hold_asked.load() == hold_released.load() && passes_since_frame >= FRAME_SPACING) {
            bool changed;
            {
                std::lock_guard lock(page_and_window_lock);
                changed = !any_frame || page.version != shown_version;
                if (changed) {
                    std::copy(page.pixels.begin(), page.pixels.end(), pixels.begin());
                    palette = page.palette;
                    shown_version = page.version;
                }
            }
            if (changed) {
                publish_frame(pixels, palette, shown_version);
                any_frame = true;
                passes_since_frame = 0;
            }
        }
        passes_since_frame = std::min(passes_since_frame + 1, FRAME_SPACING);
    }
    {
        // Under the lock, so that a mode change waiting for an acknowledgement
        // that no longer comes sees the shutdown.
        std::lock_guard lock(display_lock);
        shutdown_requested.store(true);
    }
    display_signal.notify_all();
    check_pending.store(true);
    wake_program();
    while (threads_done.load() != 3) std::this_thread::sleep_for(DISPLAY_PASS);
    // Through the gate: a window failure or critical error that came before
    // the program's end keeps its own code, never turned into a success.
    if (run_options.exit_process) end_program_run(process_exit_code.load());
}

// rt_set_fullscreen's methods: 0 or 2 stretched, 3 square pixels, 1 or 4 a
// window; no other method is a way of showing the screen.
std::optional<ScreenState> screen_of_method(int method) {
    switch (method) {
        case 0:
        case 2: return ScreenState::stretched;
        case 3: return ScreenState::square;
        case 1:
        case 4: return ScreenState::windowed;
        default: return std::nullopt;
    }
}

}  // namespace

bool threads_running() { return threaded_run.load(std::memory_order_relaxed); }

void set_exit_code(int code) { process_exit_code.store(code); }

void note_program_end() {
    if (threaded_run.load() && run_options.exit_process) decide_program_end(process_exit_code.load());
}

DisplayHold::DisplayHold() {
    if (!threaded_run.load()) return;
    std::unique_lock lock(display_lock);
    ticket_ = hold_asked.fetch_add(1) + 1;
    display_signal.notify_all();
    // Shutdown ends the wait too: the display thread no longer answers then.
    display_signal.wait(lock, [this] { return hold_acknowledged.load() >= ticket_ || shutdown_requested.load(); });
}

DisplayHold::~DisplayHold() {
    if (ticket_ != 0) hold_released.store(ticket_);
}

}  // namespace rt::detail

using namespace rt::detail;

// ---- running the program --------------------------------------------------

void rt::reset(const Options& given) {
    run_options = given;
    check_pending.store(false);
    program_paused.store(false);
    shutdown_requested.store(false);
    pending_error.store(0);
    program_ended.store(0);
    threads_done.store(0);
    process_exit_code.store(EXIT_NORMAL);
    window_ready.store(false);
    threaded_run.store(false);
    hold_asked.store(0);
    hold_acknowledged.store(0);
    hold_released.store(0);
    middle_frame.store(1);
    display_frame = 0;
    window_frame = 2;
    frames_made = 0;
    reset_page();
    reset_keys();
    reset_errors();
    reset_clock(given);
    std::lock_guard lock(page_and_window_lock);
    window_settings = WindowSettings{};
}

rt::RunResult rt::run_here(Program program) {
    const bool stopped = run_until_stopped(program);
    return RunResult{stopped, exit_code()};
}

void rt::start_threads(Program program) {
    threaded_run.store(true);
    program_thread = std::thread(program_main, program);
    timer_thread = std::thread(timer_main);
    display_thread = std::thread(display_main);
}

void rt::join_threads() {
    for (std::thread* t : {&program_thread, &timer_thread, &display_thread})
        if (t->joinable()) t->join();
}

int rt::exit_code() { return process_exit_code.load(); }

void rt::close_request() {
    note_program_end();
    program_ended.store(1);
    // Without a display thread nobody else turns the end into a shutdown.
    if (!threaded_run.load()) shutdown_requested.store(true);
    check_pending.store(true);
    wake_program();
}

// ---- the window layer's side ----------------------------------------------

const rt::Frame* rt::take_frame() {
    if ((middle_frame.load(std::memory_order_acquire) & FRESH) == 0) return nullptr;
    window_frame = middle_frame.exchange(window_frame, std::memory_order_acq_rel) & 3;
    return &frames[window_frame];
}

void rt::window_created() { window_ready.store(true); }

bool rt::window_exists() { return window_ready.load(); }

rt::WindowRequests rt::take_window_requests() {
    std::lock_guard lock(page_and_window_lock);
    WindowSettings& w = window_settings;
    const WindowRequests r{.title_changed = w.title_changed,
                           .title = w.title_changed ? w.title : std::string(),
                           .screen_changed = w.screen_changed,
                           .screen = w.screen,
                           .smoothing = w.smoothing,
                           .icon_requested = w.icon_requested};
    w.title_changed = false;
    w.screen_changed = false;
    w.icon_requested = false;
    return r;
}

rt::ScreenState rt::window_screen() {
    std::lock_guard lock(page_and_window_lock);
    return window_settings.screen;
}

void rt::cycle_window_screen() {
    std::lock_guard lock(page_and_window_lock);
    WindowSettings& w = window_settings;
    switch (w.screen) {
        case ScreenState::windowed: w.screen = ScreenState::stretched; break;
        case ScreenState::stretched: w.screen = ScreenState::square; break;
        case ScreenState::square: w.screen = ScreenState::windowed; break;
    }
    w.screen_changed = true;
}

std::string rt::window_title() {
    std::lock_guard lock(page_and_window_lock);
    return window_settings.title_set ? window_settings.title : "Untitled";
}

void rt_set_icon(const void*, const void*, std::uint32_t flags) {
    if (error_pending()) return;
    // Only the program's own icon is offered; images of the caller are not.
    if ((flags & (ICON_IMAGE_GIVEN | ICON_SMALL_IMAGE_GIVEN)) != 0) {
        rt_raise_error(ERROR_ILLEGAL_FUNCTION_CALL);
        return;
    }
    if (!run_options.window_layer) return;
    while (!rt::window_exists() && !shutdown_requested.load()) std::this_thread::sleep_for(ICON_WAIT_STEP);
    std::lock_guard lock(page_and_window_lock);
    window_settings.icon_requested = true;
}

void rt_set_title(const std::string& title) {
    if (error_pending()) return;
    std::lock_guard lock(page_and_window_lock);
    window_settings.title_set = true;
    window_settings.title = title.c_str();  // the window takes a zero-terminated title
    window_settings.title_changed = true;
}

void rt_set_fullscreen(std::int32_t method, std::int32_t options) {
    const std::optional<rt::ScreenState> wanted = screen_of_method(method);
    if (!wanted) return;
    const bool smoothing = (options & 1) != 0;
    std::lock_guard lock(page_and_window_lock);
    WindowSettings& w = window_settings;
    if (*wanted == w.screen && smoothing == w.smoothing) return;
    w.screen = *wanted;
    w.smoothing = smoothing;
    w.screen_changed = true;
}
