// failure.cpp: Xlib's and freeglut's fatal paths, turned into one line and
// exit code 1.
#include "screen/window/failure.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "screen/runtime_control.h"

namespace rt::window {

namespace {

std::atomic<bool> ending{false};
std::atomic<unsigned long> game_window{0};

// A broken connection: the server ended, or killed this client
// (XKillClient, as xkill and a manager's force quit do). Xlib would exit()
// after this returns, so it must not return.
int on_io_error(Display*) { end_for_window_failure(WindowFailure::connection_lost); }

// A protocol error names the request that failed. One that names the
// window means the window is gone; any other is passed over, as the game
// still has its window to show the page in.
int on_protocol_error(Display*, XErrorEvent* error) {
    const unsigned long window = game_window.load();
    const bool window_gone = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (window != 0 && window_gone && error->resourceid == window) end_for_window_failure(WindowFailure::window_destroyed);
    return 0;
}

// freeglut returns into what failed once this handler is done, so it ends
// the process itself.
void on_glut_error(const char* format, va_list arguments) {
    char said[256];
    std::vsnprintf(said, sizeof said, format, arguments);
    end_for_window_failure(WindowFailure::window_not_made, said);
}

}  // namespace

void end_for_window_failure(WindowFailure failure, std::string_view detail) {
    if (ending.exchange(true)) {
        // Another thread is writing the line and ending the process.
        for (;;) pause();
    }
    const std::string line = failure_message(failure, XDisplayName(nullptr), detail) + "\n";
    std::fflush(stdout);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(EXIT_NO_WINDOW);
}

void install_failure_handlers() {
    XSetIOErrorHandler(on_io_error);
    XSetErrorHandler(on_protocol_error);
    glutInitErrorFunc(on_glut_error);
}

void watch_window(unsigned long window) { game_window.store(window); }

unsigned long watched_window() { return game_window.load(); }

}  // namespace rt::window
