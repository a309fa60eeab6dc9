// runtime_benchmark.cpp: what the screen runtime costs the player: turning a
// page into a frame, the way from a key press to a changed frame, the way
// from start to the first frame, and processor time while the game waits for
// a key.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "common/program_state.h"
#include "play/program.h"
#include "screen/runtime.h"
#include "screen/runtime_control.h"
#include "tests/support/run_options.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The display thread makes at most one frame every two 16 ms passes.
constexpr double DISPLAY_PERIOD_MS = 1000.0 / 30.0;
// Only keeps a broken build from hanging.
constexpr auto GIVE_UP = 3s;

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}
double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void stop_run() {
    rt::close_request();
    rt::join_threads();
}

// ---- page to frame ---------------------------------------------------------

struct PageAndPalette {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(rt::PAGE_BYTES);
    rt::Palette palette = rt::default_palette();
    std::vector<std::uint32_t> out = std::vector<std::uint32_t>(rt::PAGE_BYTES);

    PageAndPalette() {
        // Every colour index, in no order a prefetcher could guess.
        std::uint32_t x = 12345;
        for (auto& p : pixels) {
            x = x * 1103515245u + 12345u;
            p = static_cast<std::uint8_t>(x >> 16);
        }
    }
};

// The least any conversion must do: one palette lookup per pixel.
void lookup_loop(const std::uint8_t* pixels, const rt::Palette& palette, std::uint32_t* out) {
    for (int i = 0; i < rt::PAGE_BYTES; ++i) out[i] = palette[pixels[i]];
}

void BM_PaletteLookupLoop(benchmark::State& state) {
    PageAndPalette data;
    for (auto _ : state) {
        lookup_loop(data.pixels.data(), data.palette, data.out.data());
        benchmark::DoNotOptimize(data.out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * rt::PAGE_BYTES);
}
BENCHMARK(BM_PaletteLookupLoop);

// rt::convert_page timed against the lookup loop in the same run, so that
// the ratio compares like with like.
void BM_ConvertPage(benchmark::State& state) {
    PageAndPalette data;
    double convert_total = 0;
    double lookup_total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rt::convert_page(data.pixels.data(), data.palette, data.out.data());
        benchmark::DoNotOptimize(data.out.data());
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        lookup_loop(data.pixels.data(), data.palette, data.out.data());
        benchmark::DoNotOptimize(data.out.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        convert_total += seconds(t1 - t0);
        lookup_total += seconds(t2 - t1);
        state.SetIterationTime(seconds(t1 - t0));
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["lookup_us"] = 1e6 * lookup_total / n;
    state.counters["ratio_to_lookup"] = lookup_total > 0 ? convert_total / lookup_total : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * rt::PAGE_BYTES);
}
BENCHMARK(BM_ConvertPage)->UseManualTime();

// ---- programs of the threaded runs -----------------------------------------

std::atomic<clockid_t> program_cpu_clock{};
std::atomic<bool> program_started{false};
// steady_clock ticks when the program last finished drawing for a key.
std::atomic<Clock::rep> drawn_at{0};

void note_program_start() {
    clockid_t id{};
    pthread_getcpuclockid(pthread_self(), &id);
    program_cpu_clock.store(id);
    program_started.store(true);
}

double cpu_seconds(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Each key switches between modes 13 and 1 before drawing, as the game's
// menu key does when it brings up the board screen.
std::atomic<bool> mode_change_on_key{false};

// Waits for keys as the game does, with a check point after every statement,
// and fills a box in a colour of its own for each key.
void key_drawing_program() {
    note_program_start();
    screen_set_mode(13, 0, 0, 0, 0, MODE_GIVEN);
    check_point();
    int mode = 13;
    for (;;) {
        const std::string key = key_read_buffered();
        check_point();
        if (!key.empty()) {
            if (mode_change_on_key.load()) {
                mode = mode == 13 ? 1 : 13;
                screen_set_mode(mode, 0, 0, 0, 0, MODE_GIVEN);
                check_point();
            }
            draw_line_box(100, 60, 219, 139, static_cast<std::uint8_t>(key[0]), KIND_FILLED_BOX, 0,
                          LINE_ABSOLUTE_WITH_COLOUR);
            drawn_at.store(Clock::now().time_since_epoch().count());
            check_point();
        }
        check_point();
    }
}

void start_run(rt::Program program) {
    rt::reset(test_support::headless_options());
    program_started.store(false);
    drawn_at.store(0);
    rt::start_threads(program);
}

// The first frame the window thread could take with at least the given page
// version, or nullptr on giving up.
const rt::Frame* wait_for_frame(std::uint64_t version, Clock::time_point give_up) {
    for (;;) {
        if (const rt::Frame* frame = rt::take_frame(); frame != nullptr && frame->page_version >= version)
            return frame;
        if (Clock::now() > give_up) return nullptr;
    }
}

// ---- key press to changed frame ---------------------------------------------

// The colour a key's box shows in the given mode.
std::uint32_t box_colour(int mode, std::uint8_t key) {
    constexpr std::array<std::size_t, 4> MODE_1_ENTRIES{0, 3, 5, 7};
    return rt::default_palette()[mode == 13 ? key : MODE_1_ENTRIES[key & 3]];
}

// The benchmark thread plays the window layer: it presses a key, as the keys
// thread does, and takes frames, as the window thread does, until one shows
// the box drawn for that key. Keys come at a typing
// pace, at varied times within the display thread's passes. With argument 1
// each key also changes the screen mode.
void BM_KeyToFrame(benchmark::State& state) {
    const bool mode_changes = state.range(0) != 0;
    mode_change_on_key.store(mode_changes);
    int mode = 13;
    start_run(key_drawing_program);
    if (wait_for_frame(0, Clock::now() + GIVE_UP) == nullptr) state.SkipWithError("no first frame");
    std::vector<double> latencies_ms;
    std::vector<double> to_page_us;
    std::uint32_t phase = 1;
    std::uint8_t key = 'a';
    for (auto _ : state) {
        phase = phase * 1103515245u + 12345u;
        std::this_thread::sleep_for(40ms + std::chrono::microseconds((phase >> 8) % 33000));
        key = key == 'z' ? 'a' : static_cast<std::uint8_t>(key + 1);
        const std::uint64_t before = rt::snapshot().version;
        while (rt::take_frame() != nullptr) {
        }
        const auto pressed = Clock::now();
        rt::key_press(key, 0);
        // A mode change makes a new page before the box is drawn on it.
        const rt::Frame* frame = wait_for_frame(before + (mode_changes ? 2 : 1), pressed + GIVE_UP);
        const auto shown = Clock::now();
        if (frame == nullptr) {
            state.SkipWithError("no frame after a key press");
            break;
        }
        if (mode_changes) mode = mode == 13 ? 1 : 13;
        if (frame->rgb[static_cast<std::size_t>(100 * rt::PAGE_WIDTH + 160)] != box_colour(mode, key)) {
            state.SkipWithError("the frame does not show the box of the key");
            break;
        }
        latencies_ms.push_back(milliseconds(shown - pressed));
        to_page_us.push_back(microseconds(Clock::time_point(Clock::duration(drawn_at.load())) - pressed));
        state.SetIterationTime(seconds(shown - pressed));
    }
    stop_run();
    state.counters["median_ms"] = median(latencies_ms);
    state.counters["worst_ms"] = latencies_ms.empty() ? 0 : *std::max_element(latencies_ms.begin(), latencies_ms.end());
    state.counters["display_periods"] = median(latencies_ms) / DISPLAY_PERIOD_MS;
    // The program thread's part: from the press to the box drawn on the page.
    state.counters["key_to_page_median_us"] = median(to_page_us);
    state.counters["key_to_page_worst_us"] =
        to_page_us.empty() ? 0 : *std::max_element(to_page_us.begin(), to_page_us.end());
}
BENCHMARK(BM_KeyToFrame)->ArgName("mode_change")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- start to first frame ---------------------------------------------------

// The menu as the game shows it: a headless run of the game up to its first
// key poll, turned into frame colours.
std::vector<std::uint32_t> menu_frame() {
    rt::reset(test_support::headless_options(43200.0));
    std::vector<std::uint32_t> menu(rt::PAGE_BYTES);
    rt::set_idle_hook([&menu] {
        const rt::PageSnapshot page = rt::snapshot();
        rt::convert_page(page.pixels.data(), page.palette, menu.data());
        rt::close_request();
    });
    rt::run_here(run_program);
    return menu;
}

// From rt::start_threads with the game on the program thread to the first
// frame taken, and to the first frame that shows the whole menu.
void BM_StartToFirstMenuFrame(benchmark::State& state) {
    const std::vector<std::uint32_t> menu = menu_frame();
    double first_total_ms = 0;
    for (auto _ : state) {
        rt::reset(test_support::headless_options());
        const auto started = Clock::now();
        rt::start_threads(run_program);
        const rt::Frame* frame = wait_for_frame(0, started + GIVE_UP);
        const auto first_at = Clock::now();
        while (frame != nullptr && !std::equal(menu.begin(), menu.end(), frame->rgb.begin())) {
            if (Clock::now() > started + GIVE_UP) frame = nullptr;
            else if (const rt::Frame* next = rt::take_frame()) frame = next;
        }
        const auto menu_at = Clock::now();
        stop_run();
        if (frame == nullptr) {
            state.SkipWithError("no frame with the menu");
            break;
        }
        first_total_ms += milliseconds(first_at - started);
        state.SetIterationTime(seconds(menu_at - started));
    }
    const auto n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["first_frame_ms"] = first_total_ms / n;
}
BENCHMARK(BM_StartToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- processor time while waiting for a key ---------------------------------

// Each iteration watches the waiting program for 100 ms; the counters give
// the program thread's and the whole process's processor time as a share of
// the wall time (1 = one processor kept busy).
void BM_IdleKeyWait(benchmark::State& state) {
    mode_change_on_key.store(false);
    start_run(key_drawing_program);
    while (!program_started.load()) std::this_thread::yield();
    std::this_thread::sleep_for(20ms);  // past the start and into the wait
    const clockid_t program_clock = program_cpu_clock.load();
    double wall = 0, program_cpu = 0, process_cpu = 0;
    for (auto _ : state) {
        const double p0 = cpu_seconds(program_clock), q0 = cpu_seconds(CLOCK_PROCESS_CPUTIME_ID);
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(100ms);
        const double p1 = cpu_seconds(program_clock), q1 = cpu_seconds(CLOCK_PROCESS_CPUTIME_ID);
        const double elapsed = seconds(Clock::now() - t0);
        wall += elapsed;
        program_cpu += p1 - p0;
        process_cpu += q1 - q0;
        state.SetIterationTime(elapsed);
    }
    stop_run();
    state.counters["program_thread_cpu_share"] = wall > 0 ? program_cpu / wall : 0;
    state.counters["process_cpu_share"] = wall > 0 ? process_cpu / wall : 0;
}
BENCHMARK(BM_IdleKeyWait)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
