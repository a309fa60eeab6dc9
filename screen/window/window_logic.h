// window_logic.h: the decisions of the window layer that need no window:
// where the picture goes, how large a window OpenGL draws and what the game
// says when the window system fails it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "screen/runtime_control.h"

namespace rt::window {

struct Viewport {
    int x = 0;  // from the left
    int y = 0;  // from the top
    int width = 0;
    int height = 0;

    bool operator==(const Viewport&) const = default;
};

// The part of a width x height window that shows the page.
Viewport viewport_for(ScreenState state, int width, int height);

struct Size {
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
};

// The window the game makes: the page at twice its size.
inline constexpr Size GAME_WINDOW{2 * PAGE_WIDTH, 2 * PAGE_HEIGHT};

// The largest window OpenGL draws, from its GL_MAX_VIEWPORT_DIMS answer;
// none when the answer cannot be one (not positive, smaller than the game's
// own window, larger than any X window), as some indirect OpenGL gives.
std::optional<Size> drawable_limit(long width, long height);

// What goes wrong with the window system: why the game has no window, or no
// longer has one, and the two troubles it plays on after (the last two). The
// first four are checked at start, in this order, before freeglut is
// called.
enum class WindowFailure {
    no_display,             // DISPLAY is not set
    display_unreachable,    // the display cannot be opened
    no_glx,                 // the display has no GLX extension
    no_display_mode,        // no double-buffered window with depth buffer and multisampling
    window_not_made,        // freeglut gave up on the window or its context (detail: its words)
    connection_lost,        // the X server ended, or closed the game's connection
    window_destroyed,       // another client destroyed the window
    window_too_large,       // resized beyond what OpenGL draws (detail: the sizes)
    gl_cannot_draw,         // OpenGL does not keep the state it is given (detail: what it kept)
    no_second_connection,   // the keys' own connection cannot be opened
    x_error_passed_over,    // a protocol error the game survives (detail: what failed)
};

// The one line on standard error (without its line end) for a failure on
// the named display. The name and the detail come from outside and are
// shown escaped.
std::string failure_message(WindowFailure failure, std::string_view display_name, std::string_view detail = {});

// Bytes outside printable ASCII as C escapes (\n, \t, \x1b), and the
// backslash doubled: a line on a terminal says only what it says.
std::string escaped(std::string_view text);

}  // namespace rt::window
