// full_screen.h: full screen for the game window, kept by the window itself so
// that it holds with a window manager, without one, and when one starts later.
#pragma once

#include <X11/Xlib.h>

namespace rt::window {

// The window whose full screen set_full_screen sets: freeglut's connection
// and the window's id. Window thread, once the window exists.
void set_full_screen_window(Display* display, ::Window window);

// Covers the whole X screen, or gives the window back its windowed size (and,
// without a manager, its place). Takes effect at once. Window thread.
void set_full_screen(bool full);

}  // namespace rt::window
