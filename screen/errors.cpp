// errors.cpp: run-time errors, the check point that reports them, critical
// errors (exceptions that leave the program or any other thread among them),
// and the stop of the program thread.
#include <errno.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <thread>

#include "screen/runtime_internal.h"

namespace rt::detail {
namespace {

std::mutex boxes_lock;
MessageBoxes boxes;  // guarded by boxes_lock

MessageBoxes headless_boxes() {
    return MessageBoxes{[](const std::string&, const std::string&) { return true; },
                        [](const std::string&, const std::string&) {}};
}

bool is_critical(std::int32_t n) {
    return n == 11 || n == 256 || n == 257 || (n >= 259 && n <= 261) || n == 270 || n == 271 ||
           (n >= 502 && n <= 518);
}

const char* error_message(std::int32_t n) {
    switch (n) {
        case 5: return "Illegal function call";
        case 9: return "Subscript out of range";
        case 10: return "Duplicate definition";
        default: return "Unprintable error";
    }
}

// Ends the process at once, after the box with the text. The exit code says
// the run failed: a critical error is never reported as success, not even
// when the box itself fails (memory may be short by now). The gate comes
// before the box, so that a failure the box runs into (its display lost)
// cannot turn the code into 1.
[[noreturn]] void end_critically(const char* text) {
    pass_ending_gate(EXIT_RUNTIME_ERROR);
    try {
        std::function<void(const std::string&, const std::string&)> notify;
        {
            std::lock_guard lock(boxes_lock);
            notify = boxes.notify;
        }
        notify("Critical Error #1", text);
    } catch (...) {
    }
    std::fflush(nullptr);
    std::_Exit(EXIT_RUNTIME_ERROR);
}

[[noreturn]] void end_critically(std::int32_t n) {
    if (n == ERROR_OUT_OF_MEMORY) end_critically("Out of memory");
    end_critically(("Critical error " + std::to_string(n)).c_str());
}

// An exception that leaves any thread but the program thread (which catches
// its own) comes here, and so does the rest of what calls terminate.
[[noreturn]] void on_terminate() {
    // With no exception in flight (a joinable std::thread destroyed), the
    // rethrow would only call terminate again.
    if (!std::current_exception()) end_critically("Abnormal program termination");
    end_on_escaped_exception();
}

}  // namespace

[[noreturn]] void end_on_escaped_exception() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        end_critically(ERROR_OUT_OF_MEMORY);
    } catch (const std::exception& e) {
        end_critically(e.what());
    } catch (...) {
        end_critically("Unknown exception");
    }
}

void reset_errors() {
    // Setting the same handler again changes nothing; reset comes before the
    // runtime's threads and the window's start, so it covers them all.
    std::set_terminate(on_terminate);
    std::lock_guard lock(boxes_lock);
    boxes = headless_boxes();
}

}  // namespace rt::detail

using namespace rt::detail;

void rt::set_message_boxes(MessageBoxes given) {
    MessageBoxes fallback = headless_boxes();
    if (!given.ask_yes_no) given.ask_yes_no = std::move(fallback.ask_yes_no);
    if (!given.notify) given.notify = std::move(fallback.notify);
    std::lock_guard lock(boxes_lock);
    boxes = std::move(given);
}

void rt_raise_error(std::int32_t number) {
    if (is_critical(number)) end_critically(number);
    if (number <= 0) number = ERROR_ILLEGAL_FUNCTION_CALL;
    std::int32_t none = 0;
    if (pending_error.compare_exchange_strong(none, number)) {
        check_pending.store(true);
        wake_program();
    }
}

std::uint64_t rt_check_index_failed() {
    rt_raise_error(ERROR_SUBSCRIPT_OUT_OF_RANGE);
    return 0;
}

namespace {

// The error box for a pending error: Yes clears it, No ends the program.
void report_error(std::int32_t error, std::uint32_t statement, std::uint32_t include_line,
                  const char* include_file) {
    const std::string title =
        "Unhandled Error #" + std::to_string(error) + " - " + program_invocation_short_name;
    const bool in_include = include_file != nullptr;
    const std::string text = "Line: " + std::to_string(in_include ? include_line : statement) + " (in " +
                             (in_include ? include_file : "main module") + ")\n" + error_message(error) +
                             "\nContinue?";

    std::function<bool(const std::string&, const std::string&)> ask;
    {
        std::lock_guard lock(boxes_lock);
        ask = boxes.ask_yes_no;
    }
    if (ask(title, text)) {
        pending_error.store(0);
        return;
    }
    // No: the run failed, so it must not end as a success.
    set_exit_code(rt::EXIT_RUNTIME_ERROR);
    program_ended.store(1);
    rt_stop_program();
}

}  // namespace

void rt_statement_check(std::uint32_t statement, std::uint32_t include_line, const char* include_file) {
    using namespace std::chrono_literals;
    bool idle = take_idle_request();
    for (;;) {
        check_pending.store(false);
        // A pause must not hold the program thread through a shutdown.
        while (program_paused.load() && !shutdown_requested.load()) std::this_thread::sleep_for(10ms);
        if (shutdown_requested.load()) rt_stop_program();
        if (const std::int32_t error = pending_error.load(); error != 0) {
            report_error(error, statement, include_line, include_file);
            return;
        }
        if (!idle) return;
        // Nothing else to serve and the program only waits for a key: sleep
        // until something arrives, then serve at once whatever it was.
        idle = false;
        wait_for_program_event();
    }
}

void rt_stop_program() {
    note_program_end();
    threads_done.fetch_or(1);
    throw program_stopped{};
}
