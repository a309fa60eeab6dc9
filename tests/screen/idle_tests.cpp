// idle_tests.cpp: the program thread's wait for keys: it leaves the processor
// alone while nothing happens, yet takes every key at once and in order, a
// key wakes it by itself, and headless runs never wait at all.
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <fstream>
#include <string>
#include <thread>

#include "common/program_state.h"
#include "tests/screen/screen_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::atomic<bool> program_started{false};
std::atomic<clockid_t> program_cpu_clock{};
std::atomic<pid_t> program_thread_id{0};
std::array<std::atomic<char>, 64> keys_taken;
std::atomic<int> keys_taken_count{0};

// Waits for keys the way the game does: a poll, a check point, the tests of
// the key, a check point, and again.
void key_reading_program() {
    clockid_t id{};
    pthread_getcpuclockid(pthread_self(), &id);
    program_cpu_clock.store(id);
    program_thread_id.store(gettid());
    program_started.store(true);
    for (;;) {
        const std::string key = key_read_buffered();
        check_point();
        if (!key.empty()) {
            const int n = keys_taken_count.load();
            if (n < static_cast<int>(keys_taken.size())) keys_taken[static_cast<std::size_t>(n)].store(key[0]);
            keys_taken_count.store(n + 1);
        }
        check_point();
    }
}

Clock::duration program_cpu_time() {
    timespec t{};
    clock_gettime(program_cpu_clock.load(), &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// The scheduler's state of the program thread: 'S' while it sleeps, 'R' while
// it runs or waits for a processor.
char program_thread_state() {
    std::ifstream stat("/proc/self/task/" + std::to_string(program_thread_id.load()) + "/stat");
    std::string line;
    std::getline(stat, line);
    // "tid (name) state ...": the name may hold spaces and parentheses.
    const auto name_end = line.rfind(')');
    return name_end != std::string::npos && name_end + 2 < line.size() ? line[name_end + 2] : '?';
}

class ProgramWaitingForKeys : public ::testing::Test {
protected:
    virtual rt::Options options() const { return headless_options(); }

    void SetUp() override {
        rt::reset(options());
        program_started.store(false);
        keys_taken_count.store(0);
        rt::start_threads(key_reading_program);
        ASSERT_TRUE(wait_until([] { return program_started.load(); }));
    }
    void TearDown() override {
        // Also shows that a close reaches a program that sleeps in its wait.
        rt::close_request();
        rt::join_threads();
        EXPECT_EQ(threads_done.load(), 3);
    }

    // True when the program thread spent less than a quarter of a 20 ms
    // stretch on the processor.
    static bool program_idles() {
        const auto cpu = program_cpu_time();
        const auto wall = Clock::now();
        std::this_thread::sleep_for(20ms);
        return (program_cpu_time() - cpu) * 4 < Clock::now() - wall;
    }
};

TEST_F(ProgramWaitingForKeys, UsesLittleProcessorTime) {
    std::this_thread::sleep_for(50ms);
    const auto cpu = program_cpu_time();
    const auto wall = Clock::now();
    std::this_thread::sleep_for(300ms);
    const auto used = program_cpu_time() - cpu;
    const auto elapsed = Clock::now() - wall;
    // A busy poll would take the whole stretch.
    EXPECT_LT(used * 10, elapsed * 3) << std::chrono::duration<double, std::milli>(used).count() << " ms of "
                                      << std::chrono::duration<double, std::milli>(elapsed).count() << " ms";
}

TEST_F(ProgramWaitingForKeys, TakesKeysPushedWhileItIdlesInOrder) {
    ASSERT_TRUE(wait_until(program_idles));
    EXPECT_TRUE(rt::key_press('k', 0x25));
    ASSERT_TRUE(wait_until([] { return keys_taken_count.load() == 1; }));
    EXPECT_EQ(keys_taken[0].load(), 'k');

    // A burst that fills the buffer: none is lost, none comes out of order.
    ASSERT_TRUE(wait_until(program_idles));
    const std::string burst = "abcdefghijklmno";
    for (const char c : burst) EXPECT_TRUE(rt::key_press(static_cast<std::uint8_t>(c), 0)) << c;
    ASSERT_TRUE(wait_until([&] { return keys_taken_count.load() == 1 + static_cast<int>(burst.size()); }));
    std::string taken;
    for (std::size_t i = 0; i < burst.size(); ++i) taken += keys_taken[i + 1].load();
    EXPECT_EQ(taken, burst);
    EXPECT_EQ(rt::keys_waiting(), 0);
}

// The timer's safety wake of the idle wait put a day away: only the key's own
// wake-up can end the wait.
class ProgramWaitingWithoutTimerWake : public ProgramWaitingForKeys {
protected:
    rt::Options options() const override {
        rt::Options o = headless_options();
        o.idle_wait_bound = std::chrono::hours(24);
        return o;
    }

    // True when the program thread sleeps (rather than waiting for a
    // processor) and has used none over 20 ms: it is in its idle wait.
    static bool program_asleep() {
        const auto cpu = program_cpu_time();
        std::this_thread::sleep_for(20ms);
        return program_cpu_time() == cpu && program_thread_state() == 'S';
    }
};

TEST_F(ProgramWaitingWithoutTimerWake, AKeyWakesTheSleepingProgram) {
    ASSERT_TRUE(wait_until(program_asleep));
    EXPECT_TRUE(rt::key_press('w', 0x11));
    // Seconds: a bound on a hang, not on speed. Without the key's wake-up the
    // program would sleep for the day.
    ASSERT_TRUE(wait_until([] { return keys_taken_count.load() == 1; }, 5s)) << "the program did not wake";
    EXPECT_EQ(keys_taken[0].load(), 'w');
}

// Without other threads nothing could end a wait: a headless run, with or
// without a hook that feeds keys, polls on at once and never asks for one.
TEST_F(FreshRuntime, HeadlessPollsNeverAskForAWait) {
    for (int i = 0; i < 20000; ++i) ASSERT_EQ(key_read_buffered(), "");
    EXPECT_FALSE(check_pending.load());

    int polls = 0;
    rt::set_idle_hook([&polls] { ++polls; });
    for (int i = 0; i < 20000; ++i) ASSERT_EQ(key_read_buffered(), "");
    EXPECT_EQ(polls, 20000);
    EXPECT_FALSE(check_pending.load());
}

}  // namespace
