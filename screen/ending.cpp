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

std::atomic<bool> gate_passed{false};

// The code of the cause that passed the gate, on its own thread only: the
// one thread that must not wait for the end it is bringing itself.
constexpr int NO_CODE = -1;
thread_local int code_decided_here = NO_CODE;

}  // namespace

void pass_ending_gate(int code) {
    if (!gate_passed.exchange(true)) {
        code_decided_here = code;
        return;
    }
    // An Xlib error handler run by the critical box's own connection comes
    // here on the box's thread: waiting would wait for itself.
    if (code_decided_here != NO_CODE) std::_Exit(code_decided_here);
    // The first cause is ending the process; this sleep takes no lock that
    // it could still need.
    for (;;) pause();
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
