// ending.cpp: the one gate every end of the process passes, from whichever
// thread and cause: a window failure, the program's end, a critical error.
#include <errno.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <type_traits>

#include "screen/runtime_internal.h"

namespace rt::detail {
namespace {

// What the first cause decided, or that none has come yet.
struct Ending {
    enum class Kind : int {
        open,  // no cause has come
        // The player quit, the program ran out, or No in the error box: the
        // display thread ends the process once the program's threads have
        // stopped.
        program_end,
        // A window failure or a critical error: it ends the process on its
        // own thread.
        other_cause,
    };
    Kind kind = Kind::open;
    int code = 0;
};
// A cause may come in any state of the process, inside Xlib's handlers
// among others: the gate takes no lock. Its compare_exchange compares every
// byte, so none may be padding.
static_assert(std::atomic<Ending>::is_always_lock_free);
static_assert(std::has_unique_object_representations_v<Ending>);
std::atomic<Ending> gate{Ending{}};

// Whether the cause that passed the gate came on this thread: the one
// thread that must not wait for the end it is bringing itself.
thread_local bool decided_here = false;

// Lines of rt::say_unless_ending between their look at the gate and the end
// of their write. A line counts itself before it looks, and the cause that
// closed the gate looks at the count after: both sequentially consistent,
// so either the line sees the gate closed and is not said, or the cause
// sees the line counted and lets it finish before its own. The program's
// end says nothing and waits for no line.
std::atomic<int> lines_being_said{0};

bool gate_open() { return gate.load().kind == Ending::Kind::open; }

// One write on the descriptor: no allocation, no stream lock, and the line
// comes out whole beside whatever else the process writes.
void write_line(std::string_view line) {
    iovec parts[] = {{const_cast<char*>(line.data()), line.size()}, {const_cast<char*>("\n"), 1}};
    while (writev(STDERR_FILENO, parts, 2) < 0 && errno == EINTR) {
    }
}

bool close_gate(Ending decision) {
    Ending open{};
    return gate.compare_exchange_strong(open, decision);
}

[[noreturn]] void end_as_decided(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}

// The first cause is ending the process; this sleep takes no lock that it
// could still need.
[[noreturn]] void wait_for_the_end() {
    for (;;) pause();
}

}  // namespace

void pass_ending_gate(int code) {
    if (close_gate({Ending::Kind::other_cause, code})) {
        decided_here = true;
        // What this cause says comes last. A line being said is one write,
        // which waits for nothing this thread may hold; a line counted from
        // now on finds the gate closed and is not said.
        while (lines_being_said.load() != 0) std::this_thread::yield();
        return;
    }
    // The program's end came first: its code stands, and this cause says
    // nothing. Ending here rather than waiting for the display thread keeps
    // a cause on a thread that the end waits for (the program thread, its
    // error box losing the display) from holding the end up for ever.
    const Ending decision = gate.load();
    if (decision.kind == Ending::Kind::program_end) end_as_decided(decision.code);
    // An Xlib error handler run by the critical box's own connection comes
    // here on the box's thread: waiting would wait for itself.
    if (decided_here) std::_Exit(decision.code);
    wait_for_the_end();
}

void decide_program_end(int code) { close_gate({Ending::Kind::program_end, code}); }

void end_program_run(int code) {
    decide_program_end(code);
    if (const Ending decision = gate.load(); decision.kind == Ending::Kind::program_end)
        end_as_decided(decision.code);
    wait_for_the_end();
}

}  // namespace rt::detail

void rt::end_process(int code, std::string_view line) {
    detail::pass_ending_gate(code);
    std::fflush(nullptr);  // what went to stdout came before the line
    if (!line.empty()) detail::write_line(line);
    std::_Exit(code);
}

void rt::say_unless_ending(std::string_view line) {
    // Once the gate is closed no line starts to count itself, so the count
    // that the ending waits for drains.
    if (!detail::gate_open()) return;
    detail::lines_being_said.fetch_add(1);
    if (detail::gate_open()) detail::write_line(line);
    detail::lines_being_said.fetch_sub(1);
}
