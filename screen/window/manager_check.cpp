// manager_check.cpp: the root's word on a window manager.
//
// EWMH: a manager names a check window of its own in the root's
// _NET_SUPPORTING_WM_CHECK, and the check window names itself, while the
// manager lives. A manager that ends, killed or cleanly, leaves the root
// naming its gone window for as long as the display lives, which under a
// display manager is past the manager. Asking the gone window is a protocol
// error. The process-wide handler (failure.cpp) passes it over, because it
// does not name the game's window, and is told beforehand that this window
// may be gone, so that it writes no line: the read then finds nothing, as
// without a manager. A handler that ended the game on any BadWindow would
// break this.
//
// freeglut's glutInit asks the same when the root names exactly one window,
// and gives up on that error: no window can be made. Only such a property
// is taken away at start; freeglut starts on any other (missing, of another
// type, naming several windows, or a live one that does not name itself).
#include "screen/window/manager_check.h"

#include <X11/Xatom.h>

#include "screen/window/failure.h"

namespace rt::window {

namespace {

// Longest property read, in 32-bit values: a manager's _NET_SUPPORTED lists
// a hundred atoms or so.
constexpr long PROPERTY_VALUES_READ = 1024;

Atom check_atom(Display* display) { return XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False); }

}  // namespace

std::optional<std::vector<unsigned long>> property_values(Display* display, ::Window window, Atom property,
                                                          Atom type) {
    Atom actual_type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, PROPERTY_VALUES_READ, False, type, &actual_type, &format,
                           &count, &left, &data) != Success)
        return std::nullopt;
    std::vector<unsigned long> values;
    if (data != nullptr) {
        // Format-32 property data comes as longs.
        if (format == 32) {
            const auto* first = reinterpret_cast<const unsigned long*>(data);
            values.assign(first, first + count);
        }
        XFree(data);
    }
    return values;
}

Manager window_manager(Display* display, ::Window root) {
    const Atom check = check_atom(display);
    const std::vector<unsigned long> named =
        property_values(display, root, check, XA_WINDOW).value_or(std::vector<unsigned long>{});
    if (named.size() != 1) return Manager::none;
    // None names no window: there is nothing to ask.
    if (named[0] == None) return Manager::gone;
    expect_window_may_be_gone(named[0]);
    const std::optional<std::vector<unsigned long>> itself = property_values(display, named[0], check, XA_WINDOW);
    expect_window_may_be_gone(0);
    if (!itself) return Manager::gone;
    return *itself == named ? Manager::running : Manager::none;
}

void remove_gone_manager_check(Display* display) {
    const ::Window root = DefaultRootWindow(display);
    if (window_manager(display, root) != Manager::gone) return;
    // A manager that starts now sets the property anew, and must keep it.
    // Under the grab no other client's request comes between the second
    // look and the removal: a manager's that came first is seen, one that
    // comes later waits and then sets its own.
    XGrabServer(display);
    if (window_manager(display, root) == Manager::gone) XDeleteProperty(display, root, check_atom(display));
    XUngrabServer(display);
    // Until the ungrab reaches the server it serves no other connection,
    // freeglut's among them.
    XSync(display, False);
}

}  // namespace rt::window
