// manager_check.h: what the root window says of a window manager (EWMH's
// _NET_SUPPORTING_WM_CHECK), and the word of one that has gone, which
// freeglut cannot start on.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

namespace rt::window {

// The 32-bit values of a property of a window that may be gone: nothing
// when it is gone, empty when the property is missing or of another type.
// A BadWindow for a window that may be gone reaches the protocol error
// handler; say first whether that is a fault (expect_window_may_be_gone).
std::optional<std::vector<unsigned long>> property_values(Display* display, ::Window window, Atom property,
                                                          Atom type);

enum class Manager {
    none,     // the root names no single window, or one that does not name itself
    running,  // the root names a window that names itself
    gone,     // the root names a window that is not there
};

// What the root's _NET_SUPPORTING_WM_CHECK says now. A gone manager's
// check window is no fault and writes no line.
Manager window_manager(Display* display, ::Window root);

// Takes a gone manager's _NET_SUPPORTING_WM_CHECK off the default root,
// leaving any other, so that glutInit can start. Before glutInit, on a
// connection of its own.
void remove_gone_manager_check(Display* display);

}  // namespace rt::window
