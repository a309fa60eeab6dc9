// errors_tests.cpp: index errors reported at the next check point, the error
// box and its answers, stopping at a check point, and critical errors from
// every thread.
#include <cstdio>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/program_state.h"
#include "tests/screen/screen_fixture.h"

namespace {

struct Box {
    std::string title, text;
};

class ErrorBox : public FreshRuntime {
protected:
    void SetUp() override {
        FreshRuntime::SetUp();
        asked.clear();
        went_on = false;
    }
    void answer(bool yes) {
        rt::set_message_boxes({[yes](const std::string& title, const std::string& text) {
                                   asked.push_back({title, text});
                                   return yes;
                               },
                               {}});
    }
    static inline std::vector<Box> asked;
    static inline bool went_on = false;

    // A statement with a subscript out of range, its check point, and the
    // statement after it.
    static void program_with_bad_subscript() {
        EXPECT_EQ(rt_check_index(9, 9), 0u);
        EXPECT_EQ(rt_check_index(std::uint64_t(-1), 9), 0u);  // a negative subscript, widened
        if (check_pending.load()) rt_statement_check(42, 0, nullptr);
        went_on = true;
    }
};

TEST_F(ErrorBox, IndexErrorIsReportedAtTheCheckPointAndYesGoesOn) {
    EXPECT_EQ(rt_check_index(8, 9), 8u);
    EXPECT_EQ(pending_error.load(), 0);
    answer(true);
    const rt::RunResult result = rt::run_here(program_with_bad_subscript);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Unhandled Error #9 - screen_tests");
    EXPECT_EQ(asked[0].text, "Line: 42 (in main module)\nSubscript out of range\nContinue?");
    EXPECT_TRUE(went_on);
    EXPECT_EQ(pending_error.load(), 0);
    EXPECT_FALSE(result.ended);
    EXPECT_EQ(result.exit_code, rt::EXIT_NORMAL);
}

TEST_F(ErrorBox, NoEndsTheProgramWithAFailureCode) {
    answer(false);
    const rt::RunResult result = rt::run_here(program_with_bad_subscript);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(went_on);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exit_code, rt::EXIT_RUNTIME_ERROR);
    EXPECT_EQ(program_ended.load(), 1);
    EXPECT_EQ(threads_done.load() & 1, 1);
}

TEST_F(ErrorBox, FirstErrorWinsAndNumbersBelowOneBecomeFive) {
    answer(true);
    rt_raise_error(10);
    rt_raise_error(9);
    EXPECT_EQ(pending_error.load(), 10);
    rt_statement_check(7, 0, nullptr);
    rt_raise_error(0);
    EXPECT_EQ(pending_error.load(), ERROR_ILLEGAL_FUNCTION_CALL);
    rt_statement_check(8, 0, nullptr);
    rt_raise_error(77);
    rt_statement_check(9, 0, nullptr);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].text, "Line: 7 (in main module)\nDuplicate definition\nContinue?");
    EXPECT_EQ(asked[1].title, "Unhandled Error #5 - screen_tests");
    EXPECT_EQ(asked[1].text, "Line: 8 (in main module)\nIllegal function call\nContinue?");
    EXPECT_EQ(asked[2].text, "Line: 9 (in main module)\nUnprintable error\nContinue?");
}

// Polls keys like the game's key loops, passing a check point each turn.
void key_loop_forever() {
    for (;;) {
        key_read_buffered();
        check_point();
    }
}

TEST_F(FreshRuntime, CloseRequestStopsTheProgramAtItsNextCheckPoint) {
    rt::set_idle_hook([] { rt::close_request(); });
    const rt::RunResult result = rt::run_here(key_loop_forever);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exit_code, rt::EXIT_NORMAL);
    EXPECT_EQ(program_ended.load(), 1);
}

TEST_F(FreshRuntime, StopIsNoStandardExceptionForTheGameToCatch) {
    static bool caught = false;
    caught = false;
    const rt::RunResult result = rt::run_here([] {
        try {
            program_ended.store(1);
            rt_stop_program();
        } catch (const std::exception&) {
            caught = true;
        }
    });
    EXPECT_FALSE(caught);
    EXPECT_TRUE(result.ended);
}

// The critical error box, written where a death test can read it.
void end_with_box_on_stderr() {
    rt::set_message_boxes({{}, [](const std::string& title, const std::string& text) {
                               std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
                           }});
}

TEST(CriticalErrorDeathTest, OutOfMemoryEndsTheProcessWithAFailureCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            rt::reset(headless_options());
            end_with_box_on_stderr();
            rt_raise_error(ERROR_OUT_OF_MEMORY);
            std::fprintf(stderr, "went on\n");
        },
        ::testing::ExitedWithCode(rt::EXIT_RUNTIME_ERROR), "Critical Error #1: Out of memory");
}

// An exception that leaves the program ends the process through the critical
// error box, in a headless run as on the program thread.
struct EscapingException {
    rt::Program program;
    const char* box;
};

const EscapingException escaping_exceptions[] = {
    {[] { throw std::bad_alloc(); }, "Critical Error #1: Out of memory"},
    {[] { throw std::runtime_error("the board ran away"); }, "Critical Error #1: the board ran away"},
    {[] { throw 7; }, "Critical Error #1: Unknown exception"},
};

TEST(CriticalErrorDeathTest, ExceptionLeavingTheProgramEndsAsCriticalError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const EscapingException& c : escaping_exceptions) {
        EXPECT_EXIT(
            {
                rt::reset(headless_options());
                end_with_box_on_stderr();
                rt::run_here(c.program);
                std::fprintf(stderr, "went on\n");
            },
            ::testing::ExitedWithCode(rt::EXIT_RUNTIME_ERROR), c.box)
            << "run here: " << c.box;
        EXPECT_EXIT(
            {
                rt::reset(headless_options());
                end_with_box_on_stderr();
                rt::start_threads(c.program);
                // Only a broken build gets this far: the process ends first.
                std::this_thread::sleep_for(std::chrono::seconds(30));
                std::fprintf(stderr, "went on\n");
            },
            ::testing::ExitedWithCode(rt::EXIT_RUNTIME_ERROR), c.box)
            << "program thread: " << c.box;
    }
}

// The same from the runtime's other threads, whose loops throw nothing of
// their own (the pass hook throws for them), and from a thread the runtime
// did not start.
TEST(CriticalErrorDeathTest, ExceptionLeavingAnyOtherThreadEndsAsCriticalError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const EscapingException& c : escaping_exceptions) {
        for (const rt::ServiceThread thrower : {rt::ServiceThread::timer, rt::ServiceThread::display}) {
            rt::Options options = headless_options();
            options.pass_hook = [&c, thrower](rt::ServiceThread thread) {
                if (thread == thrower) c.program();
            };
            EXPECT_EXIT(
                {
                    rt::reset(options);
                    end_with_box_on_stderr();
                    rt::start_threads(key_loop_forever);
                    // Only a broken build gets this far: the process ends first.
                    std::this_thread::sleep_for(std::chrono::seconds(30));
                    std::fprintf(stderr, "went on\n");
                },
                ::testing::ExitedWithCode(rt::EXIT_RUNTIME_ERROR), c.box)
                << (thrower == rt::ServiceThread::timer ? "timer" : "display") << " thread: " << c.box;
        }
        EXPECT_EXIT(
            {
                rt::reset(headless_options());
                end_with_box_on_stderr();
                std::thread(c.program).join();
                std::fprintf(stderr, "went on\n");
            },
            ::testing::ExitedWithCode(rt::EXIT_RUNTIME_ERROR), c.box)
            << "a thread of its own: " << c.box;
    }
}

TEST(CriticalErrorDeathTest, TerminateWithoutAnExceptionEndsAsCriticalError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // A second reset, as a test's and then the window's start-up give:
            // still the one handler, not one that leads into itself.
            rt::reset(headless_options());
            rt::reset(headless_options());
            end_with_box_on_stderr();
            // Left joinable, its destructor calls terminate with no exception.
            std::thread forgotten([] { std::this_thread::sleep_for(std::chrono::seconds(30)); });
        },
        ::testing::ExitedWithCode(rt::EXIT_RUNTIME_ERROR), "Critical Error #1: Abnormal program termination");
}

}  // namespace
