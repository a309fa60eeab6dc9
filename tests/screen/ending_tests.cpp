// ending_tests.cpp: the gate every end of the process passes: the first cause
// decides the exit code and alone speaks, whatever comes after it.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/program_state.h"
#include "tests/screen/screen_fixture.h"

namespace {

using namespace std::chrono_literals;
using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// A cause that waits for ever where it should end is a broken build: end it
// with a code no cause gives rather than hang the test run.
void give_up_after(std::chrono::seconds bound) {
    std::thread([bound] {
        std::this_thread::sleep_for(bound);
        std::_Exit(3);
    }).detach();
}

void window_failure_late() { rt::end_process(rt::EXIT_NO_WINDOW, "late line"); }

struct LateCause {
    const char* where;
    void (*arrive)();  // called while the critical error box is open
};

const LateCause late_causes[] = {
    {"another thread",
     [] {
         static std::atomic<bool> started{false};
         std::thread([] {
             started.store(true);
             window_failure_late();
         }).detach();
         wait_until([] { return started.load(); });
         // Time enough to reach the gate: were the box's cause not through it
         // already, the late one would end the process meanwhile.
         std::this_thread::sleep_for(100ms);
     }},
    // The box's display connection lost: Xlib's handler runs on this thread.
    {"the box's own thread", window_failure_late},
};

TEST(EndingDeathTest, CriticalErrorWithItsBoxOpenKeepsItsCodeOverALaterFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const LateCause& c : late_causes) {
        EXPECT_EXIT(
            {
                rt::reset(headless_options());
                rt::set_message_boxes({{}, [&c](const std::string& title, const std::string& text) {
                                           std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
                                           c.arrive();
                                       }});
                give_up_after(30s);
                rt_raise_error(ERROR_OUT_OF_MEMORY);
            },
            ExitedWithCode(rt::EXIT_RUNTIME_ERROR),
            AllOf(HasSubstr("Critical Error #1: Out of memory"), Not(HasSubstr("late line"))))
            << "late cause on " << c.where;
    }
}

// Standard output into a pipe, with a word left in its buffer: the word comes
// through once some thread flushes stdout.
class FlushWatch {
public:
    FlushWatch() {
        std::fflush(stdout);
        EXPECT_EQ(pipe(fds_), 0);
        dup2(fds_[1], STDOUT_FILENO);
        std::fputs(WORD, stdout);
    }
    void wait_for_flush() {
        std::string seen;
        char c;
        while (seen != WORD && read(fds_[0], &c, 1) == 1) seen += c;
    }

private:
    static constexpr const char* WORD = "flushed";
    int fds_[2] = {-1, -1};
};

// Standard error into a full pipe that nobody reads: a write to it waits.
// Releasing puts the real standard error back and interrupts the waiting
// writer, whose retry then goes there.
class StderrHeld {
public:
    StderrHeld() {
        struct sigaction interrupt {};
        interrupt.sa_handler = [](int) {};  // no SA_RESTART: the write returns EINTR
        sigaction(SIGUSR1, &interrupt, nullptr);
        int fds[2];
        EXPECT_EQ(pipe2(fds, O_NONBLOCK), 0);
        const char block[4096] = {};
        while (write(fds[1], block, sizeof block) > 0) {
        }
        while (write(fds[1], block, 1) > 0) {
        }
        fcntl(fds[1], F_SETFL, 0);
        real_stderr_ = dup(STDERR_FILENO);
        dup2(fds[1], STDERR_FILENO);
    }
    void release(pthread_t writer) {
        dup2(real_stderr_, STDERR_FILENO);
        pthread_kill(writer, SIGUSR1);
    }

private:
    int real_stderr_ = -1;
};

void key_loop() {
    for (;;) {
        key_read_buffered();
        check_point();
    }
}

// A window failure comes first and, its line not yet written, still ends the
// process while the program's normal end comes: the failure's code and line.
TEST(EndingDeathTest, FailureThatComesFirstWinsOverTheNormalEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            rt::Options options = headless_options();
            options.exit_process = true;
            rt::reset(options);
            rt::start_threads(key_loop);
            give_up_after(30s);
            FlushWatch flush;
            StderrHeld held;
            std::thread failure([] { rt::end_process(rt::EXIT_NO_WINDOW, "window gone"); });
            flush.wait_for_flush();  // stdout is flushed only past the gate
            rt::close_request();
            wait_until([] { return threads_done.load() == 3; });
            // The display thread comes to its end within one 16 ms pass after
            // this; past the gate it would end the process during the sleep.
            std::this_thread::sleep_for(200ms);
            held.release(failure.native_handle());
            failure.join();
        },
        ExitedWithCode(rt::EXIT_NO_WINDOW), ::testing::StrEq("window gone\n"));
}

// Lines about troubles the game plays on after, said on many threads while
// a failure ends the process: the failure's line is the last, whatever step
// of a line's look at the gate and its write it comes at. Only many rounds
// bring it to the moment between the two.
TEST(EndingDeathTest, NoLineFollowsTheLineOfTheEnding) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr int SPEAKERS = 8;
    for (int round = 0; round < 40; ++round) {
        EXPECT_EXIT(
            {
                give_up_after(30s);
                static std::atomic<int> speaking{0};
                for (int i = 0; i < SPEAKERS; ++i) {
                    std::thread([] {
                        rt::say_unless_ending("trouble");
                        speaking.fetch_add(1);
                        for (;;) rt::say_unless_ending("trouble");
                    }).detach();
                }
                wait_until([] { return speaking.load() == SPEAKERS; });
                rt::end_process(rt::EXIT_NO_WINDOW, "window gone");
            },
            ExitedWithCode(rt::EXIT_NO_WINDOW), AllOf(StartsWith("trouble\n"), EndsWith("\nwindow gone\n")))
            << "round " << round;
    }
}

struct LateFailure {
    const char* where;
    rt::Program program;
    void (*after_start)();
};

// The player's quit (the close button, here) comes first: a window failure
// before the process has ended changes nothing and says nothing, even on a
// thread that the end waits for.
TEST(EndingDeathTest, QuitThatComesFirstStandsOverALaterFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const LateFailure late_failures[] = {
        {"another thread", key_loop,
         [] {
             rt::close_request();
             std::thread([] { rt::end_process(rt::EXIT_NO_WINDOW, "window gone"); }).join();
         }},
        // The error box's display lost while it asks, after the player
        // closed the window: the program thread never stops by itself.
        {"the program thread, in its error box",
         [] {
             rt::set_message_boxes({[](const std::string&, const std::string&) -> bool {
                                        rt::close_request();
                                        rt::end_process(rt::EXIT_NO_WINDOW, "display gone");
                                    },
                                    {}});
             rt_raise_error(ERROR_SUBSCRIPT_OUT_OF_RANGE);
             key_loop();
         },
         [] {}},
    };
    for (const LateFailure& c : late_failures) {
        EXPECT_EXIT(
            {
                rt::Options options = headless_options();
                options.exit_process = true;
                rt::reset(options);
                give_up_after(30s);
                rt::start_threads(c.program);
                c.after_start();
                for (;;) pause();
            },
            ExitedWithCode(rt::EXIT_NORMAL), ::testing::StrEq(""))
            << "late failure on " << c.where;
    }
}

}  // namespace
