// failure.cpp: Xlib's and freeglut's fatal paths, turned into one line and
// exit code 1; the protocol errors the game survives, said once.
#include "screen/window/failure.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>

#include <atomic>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "screen/runtime_control.h"

namespace rt::window {

namespace {

// What game_window holds besides the window's id. X ids have their top
// three bits clear, so neither can be a window.
constexpr unsigned long WINDOW_NOT_MADE_YET = 0;
constexpr unsigned long WINDOW_CLOSED_BY_PLAYER = ~0ul;
std::atomic<unsigned long> game_window{WINDOW_NOT_MADE_YET};

std::atomic<unsigned long> window_may_be_gone{0};
std::atomic<bool> x_error_said{false};

// A broken connection: the server ended, or killed this client
// (XKillClient, as xkill and a manager's force quit do). Xlib would exit()
// after this returns, so it must not return.
int on_io_error(Display*) { end_for_window_failure(WindowFailure::connection_lost); }

// "BadWindow (invalid Window parameter), request X_GetProperty (20.0),
// resource 0x200001". Only Xlib's local tables are read: a handler must not
// talk to the server.
std::string describe(Display* display, const XErrorEvent& error) {
    char text[160] = "";
    XGetErrorText(display, error.error_code, text, sizeof text);
    char request[80] = "";
    const std::string major = std::to_string(error.request_code);
    XGetErrorDatabaseText(display, "XRequest", major.c_str(), "", request, sizeof request);
    char resource[24];
    std::snprintf(resource, sizeof resource, "0x%lx", error.resourceid);
    return std::string(text) + ", request " + (request[0] != '\0' ? std::string(request) + " " : "") + "(" + major +
           "." + std::to_string(error.minor_code) + "), resource " + resource;
}

// A protocol error names the request that failed. One that names the
// window means the window is gone. Any other is passed over, as the game
// still has its window to show the page in, but the first one is said: it
// may be a fault in the game's own requests.
int on_protocol_error(Display* display, XErrorEvent* error) {
    const bool window_gone = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (window_gone && is_watched_window(error->resourceid)) end_for_window_failure(WindowFailure::window_destroyed);
    const bool expected = error->error_code == BadWindow && error->resourceid != 0 &&
                          error->resourceid == window_may_be_gone.load();
    if (!expected && !x_error_said.exchange(true))
        report_trouble(WindowTrouble::x_error_passed_over, describe(display, *error));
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
    end_process(EXIT_NO_WINDOW, failure_message(failure, XDisplayName(nullptr), detail));
}

void report_trouble(WindowTrouble trouble, std::string_view detail) {
    say_unless_ending(trouble_message(trouble, XDisplayName(nullptr), detail));
}

void install_failure_handlers() {
    // A write to a connection the server has closed would end the process
    // by SIGPIPE, without a word; ignored, it fails, and Xlib calls the I/O
    // error handler. The game writes to no other pipe or socket.
    std::signal(SIGPIPE, SIG_IGN);
    XSetIOErrorHandler(on_io_error);
    XSetErrorHandler(on_protocol_error);
    glutInitErrorFunc(on_glut_error);
}

void watch_window(unsigned long window) { game_window.store(window); }

void player_closed_window() { game_window.store(WINDOW_CLOSED_BY_PLAYER); }

bool window_closed_by_player() { return game_window.load() == WINDOW_CLOSED_BY_PLAYER; }

bool is_watched_window(unsigned long window) {
    return window != WINDOW_NOT_MADE_YET && window != WINDOW_CLOSED_BY_PLAYER && window == game_window.load();
}

void expect_window_may_be_gone(unsigned long window) { window_may_be_gone.store(window); }

}  // namespace rt::window
