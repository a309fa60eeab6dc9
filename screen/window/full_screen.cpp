// full_screen.cpp: full screen by hand, on freeglut's own connection.
//
// freeglut looks once, at start, for a window manager that offers
// _NET_WM_STATE_FULLSCREEN; without one it only moves and resizes the window,
// for the rest of the run, so a manager that starts later finds a plain
// window and decorates it. Here every change looks again. A manager that runs
// now is asked with a _NET_WM_STATE message. Without one the window covers
// the screen itself and carries _NET_WM_STATE_FULLSCREEN in its own
// _NET_WM_STATE, which a manager reads when it takes the window over. A
// manager that has gone may still be named on the root: the game then does
// full screen by itself, as without one (manager_check.cpp).
//
// A screen can be larger than OpenGL draws (a wall of monitors); full screen
// then covers as much of it as OpenGL draws, from its top left corner.
#include "screen/window/full_screen.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

#include "screen/window/manager_check.h"

namespace rt::window {

namespace {

// _NET_WM_STATE message actions and the source that says "an application".
constexpr long STATE_REMOVE = 0;
constexpr long STATE_ADD = 1;
constexpr long SOURCE_APPLICATION = 1;

struct WindowedPlace {
    int x = 0;  // of the window's inside, on the root
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
};

struct FullScreenState {
    Display* display = nullptr;
    ::Window window = 0;
    std::optional<Size> largest;
    bool full = false;
    bool have_windowed_place = false;
    WindowedPlace windowed_place;
};

FullScreenState& state() {
    static FullScreenState s;
    return s;
}

Atom atom(const char* name) { return XInternAtom(state().display, name, False); }

// Of the game's window or the root. The game's window gone ends the game
// (failure.cpp); the root is never gone.
std::vector<unsigned long> values_of(::Window window, Atom property, Atom type) {
    return property_values(state().display, window, property, type).value_or(std::vector<unsigned long>{});
}

bool manager_offers_full_screen(::Window root) {
    if (window_manager(state().display, root) != Manager::running) return false;
    const std::vector<unsigned long> supported = values_of(root, atom("_NET_SUPPORTED"), XA_ATOM);
    return std::find(supported.begin(), supported.end(), atom("_NET_WM_STATE_FULLSCREEN")) != supported.end();
}

// Our own _NET_WM_STATE with FULLSCREEN added or taken out, the other states
// kept; gone when nothing is left.
void write_own_state(bool full) {
    FullScreenState& s = state();
    const Atom wm_state = atom("_NET_WM_STATE");
    const Atom fullscreen = atom("_NET_WM_STATE_FULLSCREEN");
    std::vector<unsigned long> states = values_of(s.window, wm_state, XA_ATOM);
    std::erase(states, fullscreen);
    if (full) states.push_back(fullscreen);
    if (states.empty()) {
        XDeleteProperty(s.display, s.window, wm_state);
    } else {
        XChangeProperty(s.display, s.window, wm_state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
    }
}

void ask_manager(::Window root, bool full) {
    FullScreenState& s = state();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = s.window;
    event.xclient.message_type = atom("_NET_WM_STATE");
    event.xclient.format = 32;
    event.xclient.data.l[0] = full ? STATE_ADD : STATE_REMOVE;
    event.xclient.data.l[1] = static_cast<long>(atom("_NET_WM_STATE_FULLSCREEN"));
    event.xclient.data.l[3] = SOURCE_APPLICATION;
    XSendEvent(s.display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

WindowedPlace place_now(const XWindowAttributes& attributes) {
    FullScreenState& s = state();
    WindowedPlace place{.width = static_cast<unsigned>(attributes.width),
                        .height = static_cast<unsigned>(attributes.height)};
    // Under a manager the window sits in a frame; its place on the root is
    // what counts once the manager has gone.
    ::Window child = 0;
    XTranslateCoordinates(s.display, s.window, attributes.root, 0, 0, &place.x, &place.y, &child);
    return place;
}

}  // namespace

void set_full_screen_window(Display* display, ::Window window, std::optional<Size> largest) {
    FullScreenState& s = state();
    s.display = display;
    s.window = window;
    s.largest = largest;
    if (!largest) return;
    // freeglut's own hints (place and size) stay.
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(display, window, &hints, &supplied) == 0) hints.flags = 0;
    hints.flags |= PMaxSize;
    hints.max_width = largest->width;
    hints.max_height = largest->height;
    XSetWMNormalHints(display, window, &hints);
}

void set_full_screen(bool full) {
    FullScreenState& s = state();
    if (s.display == nullptr) return;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(s.display, s.window, &attributes) == 0) return;
    if (full && !s.full) {
        s.windowed_place = place_now(attributes);
        s.have_windowed_place = true;
    }
    const bool manager = manager_offers_full_screen(attributes.root);
    // A manager reads the property when it takes a window over; once it has,
    // the property is the manager's to keep.
    if (!manager || attributes.map_state != IsViewable) write_own_state(full);
    const WindowedPlace& windowed = s.windowed_place;
    if (manager) {
        ask_manager(attributes.root, full);
        // A manager that took the window over in full screen never saw its
        // windowed size.
        if (!full && s.have_windowed_place) XResizeWindow(s.display, s.window, windowed.width, windowed.height);
    } else if (full) {
        XWindowAttributes root;
        if (XGetWindowAttributes(s.display, attributes.root, &root) != 0) {
            const Size largest = s.largest.value_or(Size{root.width, root.height});
            XMoveResizeWindow(s.display, s.window, 0, 0, static_cast<unsigned>(std::min(root.width, largest.width)),
                              static_cast<unsigned>(std::min(root.height, largest.height)));
        }
    } else if (s.have_windowed_place) {
        XMoveResizeWindow(s.display, s.window, windowed.x, windowed.y, windowed.width, windowed.height);
    }
    XFlush(s.display);
    s.full = full;
}

}  // namespace rt::window
