// keys.cpp: the key buffer between the one thread at a time that delivers
// keys (the window layer's window thread, with the keys typed before the
// keys' own connection listened, then the keys thread it starts; the window
// thread alone when the game has no connection of its own for keys; or a
// test) and the program thread that reads them, the program thread's idle
// wait while it polls for keys, and the string operations that go with key
// strings.
#include <array>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <utility>

#include "screen/runtime_internal.h"

namespace rt::detail {
namespace {

// 16 slots of (character code, scan code). One producer appends at the
// tail, one consumer takes at the head; one slot always stays empty, so at
// most 15 keys wait.
constexpr unsigned KEY_SLOTS = 16;
struct KeySlot {
    std::uint8_t code = 0;
    std::uint8_t scan = 0;
};
std::array<KeySlot, KEY_SLOTS> key_ring_buffer;
std::atomic<unsigned> key_head{0};
std::atomic<unsigned> key_tail{0};

// Program thread (or before the run) only; shared so that a hook may replace
// itself while it runs.
std::shared_ptr<const std::function<void()>> idle_hook;

// The idle wait. The game's key loops poll without pause; a run of
// IDLE_POLLS empty polls in a row, made less than IDLE_POLL_GAP apart on
// average, shows a program that does nothing but wait for a key. From then on
// until it takes a key, each empty poll asks for the idle wait at the next
// check point. A program that works between its polls (slower polls) keeps
// its pace.
constexpr unsigned IDLE_POLLS = 4096;
constexpr auto IDLE_POLL_GAP = std::chrono::microseconds(5);

// Program thread only.
unsigned empty_polls = 0;
std::chrono::steady_clock::time_point first_empty_poll;
bool idle_requested = false;

std::mutex wake_lock;
std::condition_variable wake_signal;

bool key_waiting() {
    return key_head.load(std::memory_order_relaxed) != key_tail.load(std::memory_order_acquire);
}

void note_empty_poll() {
    // A headless driver feeds keys from the hook on this thread, and without
    // other threads nobody could end the wait.
    if (idle_hook || !threads_running()) return;
    if (empty_polls < IDLE_POLLS) {
        if (empty_polls == 0) first_empty_poll = std::chrono::steady_clock::now();
        if (++empty_polls < IDLE_POLLS) return;
        if (std::chrono::steady_clock::now() - first_empty_poll >= IDLE_POLLS * IDLE_POLL_GAP) {
            empty_polls = 0;  // polls this slow are not a busy wait: count afresh
            return;
        }
    }
    idle_requested = true;
    check_pending.store(true);
}

void call_idle_hook() {
    if (!idle_hook) return;
    const auto hook = idle_hook;
    (*hook)();
}

}  // namespace

void reset_keys() {
    key_head.store(0);
    key_tail.store(0);
    idle_hook.reset();
    empty_polls = 0;
    idle_requested = false;
}

bool take_idle_request() { return std::exchange(idle_requested, false); }

void wait_for_program_event() {
    std::unique_lock lock(wake_lock);
    // Tested under the lock that wake_program passes through after every
    // change, so a key pushed after the last empty poll is seen here or ends
    // the wait: no wake-up is lost.
    if (check_pending.load() || key_waiting()) return;
    // No timeout of its own: the timer thread's periodic wake bounds the
    // wait. (A timed wait that keeps expiring made later wake-ups take
    // milliseconds on some virtual machines.)
    wake_signal.wait(lock);
}

void wake_program() {
    // The empty critical section orders the caller's change before the
    // waiter's test: either the waiter sees the change, or it is already
    // waiting and gets the notification.
    { const std::lock_guard lock(wake_lock); }
    wake_signal.notify_all();
}

}  // namespace rt::detail

using namespace rt::detail;

bool rt::key_press(std::uint8_t code, std::uint8_t scan) {
    bool paused = true;
    if (program_paused.compare_exchange_strong(paused, false)) {
        check_pending.store(true);
        return false;  // the key that ends a pause is consumed
    }
    const unsigned tail = key_tail.load(std::memory_order_relaxed);
    const unsigned next = (tail + 1) % KEY_SLOTS;
    const bool room = next != key_head.load(std::memory_order_acquire);
    if (room) {
        key_ring_buffer[tail] = KeySlot{code, scan};
        key_tail.store(next, std::memory_order_release);
    }
    check_pending.store(true);
    wake_program();
    return room;
}

void rt::pause_press() {
    program_paused.store(true);
    check_pending.store(true);
    wake_program();
}

int rt::keys_waiting() {
    const unsigned head = key_head.load(std::memory_order_acquire);
    const unsigned tail = key_tail.load(std::memory_order_acquire);
    return static_cast<int>((tail + KEY_SLOTS - head) % KEY_SLOTS);
}

void rt::set_idle_hook(std::function<void()> hook) {
    idle_hook = hook ? std::make_shared<const std::function<void()>>(std::move(hook)) : nullptr;
}

std::string key_read_buffered() {
    if (error_pending()) return {};
    const unsigned head = key_head.load(std::memory_order_relaxed);
    if (head == key_tail.load(std::memory_order_acquire)) {
        call_idle_hook();
        note_empty_poll();
        return {};
    }
    const KeySlot key = key_ring_buffer[head];
    key_head.store((head + 1) % KEY_SLOTS, std::memory_order_release);
    empty_polls = 0;
    // Character code 0 is an extended key, shown by its scan code; that
    // holds for scan code 0 too, so no key is ever lost here.
    if (key.code != 0) return std::string(1, static_cast<char>(key.code));
    return std::string{'\0', static_cast<char>(key.scan)};
}

std::string string_of_code(std::int32_t code) {
    if (code < 0 || code > 255) {
        rt_raise_error(ERROR_ILLEGAL_FUNCTION_CALL);
        return {};
    }
    return std::string(1, static_cast<char>(code));
}

std::int32_t string_equal(const std::string& a, const std::string& b) { return a == b ? -1 : 0; }

std::int32_t string_not_equal(const std::string& a, const std::string& b) { return a != b ? -1 : 0; }
