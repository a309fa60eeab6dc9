// ending.cpp: the one gate every end of the process passes, from whichever
// thread and cause: a window failure, the program's end, a critical error.
#include <errno.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "screen/runtime_internal.h"

namespace rt::detail {
namespace {

// Open, or what the first cause decided: its exit code, plus PROGRAM_END
// when that cause was the program's end, which the display thread carries
// out once the program's threads have stopped. Every other cause ends the
// process on its own thread.
constexpr int GATE_OPEN = -1;
constexpr int PROGRAM_END = 0x100;
std::atomic<int> gate{GATE_OPEN};

// The code of the cause that passed the gate, on its own thread only: the
// one thread that must not wait for the end it is bringing itself.
thread_local int code_decided_here = GATE_OPEN;

bool close_gate(int decision) {
    int open = GATE_OPEN;
    return gate.compare_exchange_strong(open, decision);
}

[[noreturn]] void end_as_decided(int decision) {
    std::fflush(nullptr);
    std::_Exit(decision - PROGRAM_END);
}

// The first cause is ending the process; this sleep takes no lock that it
// could still need.
[[noreturn]] void wait_for_the_end() {
    for (;;) pause();
}

}  // namespace

void pass_ending_gate(int code) {
    if (close_gate(code)) {
        code_decided_here = code;
        return;
    }
    // The program's end came first: its code stands, and this cause says
    // nothing. Ending here rather than waiting for the display thread keeps
    // a cause on a thread that the end waits for (the program thread, its
    // error box losing the display) from holding the end up for ever.
    if (const int decision = gate.load(); decision >= PROGRAM_END) end_as_decided(decision);
    // An Xlib error handler run by the critical box's own connection comes
    // here on the box's thread: waiting would wait for itself.
    if (code_decided_here != GATE_OPEN) std::_Exit(code_decided_here);
    wait_for_the_end();
}

void decide_program_end(int code) { close_gate(PROGRAM_END + code); }

void end_program_run(int code) {
    decide_program_end(code);
    if (const int decision = gate.load(); decision >= PROGRAM_END) end_as_decided(decision);
    wait_for_the_end();
}

}  // namespace rt::detail

void rt::end_process(int code, std::string_view line) {
    detail::pass_ending_gate(code);
    std::fflush(nullptr);  // what went to stdout came before the line
    if (!line.empty()) {
        // One write on the descriptor: no allocation, no stream lock, and the
        // line comes out whole beside whatever else the process writes.
        iovec parts[] = {{const_cast<char*>(line.data()), line.size()}, {const_cast<char*>("\n"), 1}};
        while (writev(STDERR_FILENO, parts, 2) < 0 && errno == EINTR) {
        }
    }
    std::_Exit(code);
}

bool rt::process_ending() { return detail::gate.load() != detail::GATE_OPEN; }
