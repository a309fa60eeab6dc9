// key_presses.cpp: every key press of the game's window, read in order from
// the window's X connections and delivered to the runtime; and the window's
// destruction, which freeglut passes over.
//
// The window thread runs start_keys_thread: it opens the keys' own
// connection and, in listen_after_early_keys, takes the key presses typed
// before that connection listened from freeglut's queue and delivers them
// itself. The keys thread it then starts runs read_keys, which delivers
// every later key press from the keys' own connection and watches for the
// window's destruction. deliver_key runs on whichever of the two delivers at
// the time, and on the window thread for freeglut's callbacks in a game
// without the keys thread.
//
// freeglut reports neither Pause, Break nor Shift+Tab, and tells Ctrl+3 from
// Ctrl+[ no better than X's character does; and keys read from two
// connections, each on its own schedule, would lose the order in which they
// were typed. One connection, read in order, keeps it exactly. Every client
// that selects key presses on a window gets its own copy of each, so
// freeglut's connection, whose event mask must stay as freeglut set it, gets
// them too and passes them over for want of callbacks.
#include "screen/window/key_presses.h"

#include <X11/Xutil.h>

#include <optional>
#include <thread>

#include "screen/runtime_control.h"
#include "screen/window/failure.h"

namespace rt::window {

namespace {

void deliver_key_press(XKeyEvent& event) {
    char text[8];
    KeySym sym = NoSymbol;
    const int length = XLookupString(&event, text, sizeof text, &sym, nullptr);
    deliver_key(translate_key_press({.typed = length > 0,
                                     .ch = static_cast<unsigned char>(length > 0 ? text[0] : 0),
                                     .keysym = sym,
                                     .own_keysym = XLookupKeysym(&event, 0),
                                     .held = {.shift = (event.state & ShiftMask) != 0,
                                              .ctrl = (event.state & ControlMask) != 0,
                                              .alt = (event.state & Mod1Mask) != 0}}));
}

// Where the keys connection's stream and freeglut's meet: one event that the
// server delivers to both at the same point among the key presses.
struct Marker {
    ::Window window = 0;
    Atom type = None;

    bool is(const XEvent& event) const {
        return event.type == ClientMessage && event.xclient.window == window && event.xclient.message_type == type;
    }
};

Bool is_key_or_marker(Display*, XEvent* event, XPointer marker) {
    if (event->type == KeyPress) return True;
    return reinterpret_cast<const Marker*>(marker)->is(*event) ? True : False;
}

// The keys connection listens from here on. A key press that came before
// reached only freeglut's connection, which listened from the window's
// first instant (freeglut maps it inside glutCreateWindow). The marker goes,
// as one delivery, to every client that listens for key presses on the
// window: both connections. So the key presses before it in freeglut's
// queue are every key the keys connection missed and some it got too, and
// those before it in the keys connection's queue are all among them: the
// early keys are taken from freeglut's queue up to the marker, and the keys
// thread passes over its own up to the marker. Returns the marker; none when
// freeglut does not listen for keys, and then had none to miss.
std::optional<Marker> listen_after_early_keys(Display* keys, Display* window_display, ::Window window) {
    // Its structure events tell when another program destroys the window.
    XSelectInput(keys, window, KeyPressMask | StructureNotifyMask);
    XWindowAttributes attributes{};
    XGetWindowAttributes(window_display, window, &attributes);
    if ((attributes.your_event_mask & KeyPressMask) == 0) {
        XFlush(keys);
        return std::nullopt;
    }
    Marker marker{window, XInternAtom(keys, "_QUILLENDARMOTIVE_KEYS_FROM_HERE", False)};
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = marker.type;
    event.xclient.format = 32;
    XSendEvent(keys, window, False, KeyPressMask, &event);
    // A window already destroyed ends the game here, through the protocol
    // error handler; otherwise the marker is on its way to both.
    XSync(keys, False);
    for (;;) {
        XIfEvent(window_display, &event, is_key_or_marker, reinterpret_cast<XPointer>(&marker));
        if (marker.is(event)) return marker;
        deliver_key_press(event.xkey);
    }
}

// The keys thread. Blocks in Xlib between events; a lost connection ends the
// game through the I/O error handler.
void read_keys(Display* keys, Display* window_display, std::optional<Marker> marker) {
    // Until the marker, every key press came through freeglut's queue.
    bool early_keys_taken = !marker;
    for (;;) {
        XEvent event;
        XNextEvent(keys, &event);
        // The close button's destroy comes after on_close, which ends the
        // watch. A client that the server kills (xkill, a manager's force
        // quit) loses its connection first and its windows after: a round
        // trip on the window's own connection tells that loss from a window
        // that another program destroyed.
        if (event.type == DestroyNotify && is_watched_window(event.xdestroywindow.window)) {
            XSync(window_display, False);
            end_for_window_failure(WindowFailure::window_destroyed);
        }
        // A keyboard layout changed while the game runs: keys are looked up
        // in the new one from here on.
        if (event.type == MappingNotify) XRefreshKeyboardMapping(&event.xmapping);
        if (marker && marker->is(event)) early_keys_taken = true;
        if (event.type == KeyPress && early_keys_taken) deliver_key_press(event.xkey);
    }
}

}  // namespace

void deliver_key(KeyResult result) {
    switch (result.action) {
        case KeyAction::key: key_press(result.code, result.scan); break;
        case KeyAction::close: close_request(); break;
        case KeyAction::pause: pause_press(); break;
        case KeyAction::cycle_screen: cycle_window_screen(); break;
        case KeyAction::none: break;
    }
}

bool start_keys_thread(Display* window_display, ::Window window) {
    Display* keys = XOpenDisplay(nullptr);
    if (keys == nullptr) {
        // A dying server refuses a connection as one that takes no more
        // clients does. A round trip on the window's connection tells the
        // two apart: on a dead server the I/O error handler ends the game,
        // and the lost connection is all it says.
        XSync(window_display, False);
        report_trouble(WindowTrouble::no_second_connection);
        return false;
    }
    const std::optional<Marker> marker = listen_after_early_keys(keys, window_display, window);
    // Never joined: the process ends with _Exit, whatever this thread does.
    std::thread(read_keys, keys, window_display, marker).detach();
    return true;
}

}  // namespace rt::window
