// full_screen.h: full screen for the game window, kept by the window itself so
// that it holds with a window manager, without one, and when one starts later.
#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "screen/window/viewport.h"

namespace rt::window {

// The window whose full screen set_full_screen sets: freeglut's connection,
// the window's id and the largest window OpenGL draws, when OpenGL told.
// Full screen never makes the window larger, and a window manager is asked
// to keep it within that size too. Window thread, once the window exists.
void set_full_screen_window(Display* display, ::Window window, std::optional<Size> largest);

// Covers the whole X screen, or gives the window back its windowed size (and,
// without a manager, its place). Takes effect at once. Window thread.
void set_full_screen(bool full);

}  // namespace rt::window
