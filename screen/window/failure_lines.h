// failure_lines.h: what the game says on standard error when the window
// system fails it, and about the two troubles it plays on after.
#pragma once

#include <string>
#include <string_view>

namespace rt::window {

// Why the game has no window, or no longer has one. The first four are
// checked at start, in this order: the first three before freeglut is
// called, the display mode through freeglut after glutInit.
enum class WindowFailure {
    no_display,           // DISPLAY is not set
    display_unreachable,  // the display cannot be opened
    no_glx,               // the display has no GLX extension
    no_display_mode,      // no double-buffered window with depth buffer and multisampling
    window_not_made,      // freeglut gave up on the window or its context (detail: its words)
    connection_lost,      // the X server ended, or closed the game's connection
    window_destroyed,     // another client destroyed the window
    window_too_large,     // resized beyond what OpenGL draws (detail: the sizes)
    gl_cannot_draw,       // OpenGL does not keep the state it is given (detail: what it kept)
};

// What the game survives, said once.
enum class WindowTrouble {
    no_second_connection,  // the keys' own connection cannot be opened
    x_error_passed_over,   // a protocol error that does not take the window (detail: what failed)
};

// The one line on standard error (without its line end) for a failure or a
// trouble on the named display. The name and the detail come from outside
// and are shown escaped.
std::string failure_message(WindowFailure failure, std::string_view display_name, std::string_view detail = {});
std::string trouble_message(WindowTrouble trouble, std::string_view display_name, std::string_view detail = {});

// Bytes outside printable ASCII as C escapes (\n, \t, \x1b), and the
// backslash doubled: a line on a terminal says only what it says.
std::string escaped(std::string_view text);

}  // namespace rt::window
