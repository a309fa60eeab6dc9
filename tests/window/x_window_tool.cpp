// x_window_tool.cpp: what the tests ask of a window from outside.
//   x_window_tool close WINDOW  asks the window to close, as its close button
//                               does (WM_PROTOCOLS / WM_DELETE_WINDOW)
//   x_window_tool icon WINDOW   checks that _NET_WM_ICON holds the program
//                               icon at 16 x 16 and 32 x 32
//   x_window_tool cover WINDOW SECONDS
//                               covers the window with a white one of its
//                               own for that long, then uncovers it
//   x_window_tool ctrl_burst KEY COUNT
//                               holds Control and presses the key (a keysym
//                               name such as 3) COUNT times, all sent to the
//                               focused window at once through XTEST
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "resources/program_icon.h"

namespace {

int send_close(Display* d, Window w) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &event);
    XSync(d, False);
    return 0;
}

int check_icon(Display* d, Window w) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_ICON", False), 0, 1 << 20, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) != Success ||
        data == nullptr || format != 32) {
        std::fprintf(stderr, "x_window_tool: the window has no _NET_WM_ICON\n");
        return 1;
    }
    // Format 32 data comes back as longs, sign-extended from 32 bits.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    std::vector<unsigned long> expected;
    for (int size : {16, 32}) {
        const resources::IconImage& icon = resources::program_icon(size);
        expected.push_back(static_cast<unsigned long>(icon.width));
        expected.push_back(static_cast<unsigned long>(icon.height));
        expected.insert(expected.end(), icon.pixels.begin(), icon.pixels.end());
    }
    int result = 0;
    if (count != expected.size()) {
        std::fprintf(stderr, "x_window_tool: _NET_WM_ICON has %lu values, expected %zu\n", count, expected.size());
        result = 1;
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned long value = values[i] & 0xFFFFFFFFul;
            if (value != expected[i]) {
                std::fprintf(stderr, "x_window_tool: _NET_WM_ICON value %zu is %lx, expected %lx\n", i, value,
                             expected[i]);
                result = 1;
                break;
            }
        }
    }
    XFree(data);
    return result;
}

// Override-redirect, so that no window manager moves it off the window.
int cover(Display* d, Window w, double seconds) {
    XWindowAttributes target{};
    if (XGetWindowAttributes(d, w, &target) == 0) return 1;
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(d, w, target.root, 0, 0, &x, &y, &child);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(d, DefaultScreen(d));
    const Window sheet = XCreateWindow(d, target.root, x, y, static_cast<unsigned>(target.width),
                                       static_cast<unsigned>(target.height), 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(d, sheet);
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    XDestroyWindow(d, sheet);
    XSync(d, False);
    return 0;
}

// Every fake event goes into one request buffer, flushed at the end, so the
// server queues the whole burst for the window before it can read any.
int ctrl_burst(Display* d, const char* key_name, long count) {
    const KeySym key = XStringToKeysym(key_name);
    const KeyCode key_code = key == NoSymbol ? 0 : XKeysymToKeycode(d, key);
    const KeyCode control = XKeysymToKeycode(d, XK_Control_L);
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    if (XTestQueryExtension(d, &event_base, &error_base, &major, &minor) == 0) {
        std::fprintf(stderr, "x_window_tool: the display has no XTEST\n");
        return 1;
    }
    if (key_code == 0 || control == 0 || count <= 0) {
        std::fprintf(stderr, "x_window_tool: no key %s to press %ld times with Control\n", key_name, count);
        return 1;
    }
    XTestFakeKeyEvent(d, control, True, CurrentTime);
    for (long i = 0; i < count; ++i) {
        XTestFakeKeyEvent(d, key_code, True, CurrentTime);
        XTestFakeKeyEvent(d, key_code, False, CurrentTime);
    }
    XTestFakeKeyEvent(d, control, False, CurrentTime);
    XSync(d, False);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    const bool known = (argc == 3 && (command == "close" || command == "icon")) ||
                       (argc == 4 && (command == "cover" || command == "ctrl_burst"));
    if (!known) {
        std::fprintf(stderr, "usage: %s close|icon WINDOW, %s cover WINDOW SECONDS, or %s ctrl_burst KEY COUNT\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "x_window_tool: cannot open the display\n");
        return 2;
    }
    if (command == "ctrl_burst") {
        const int result = ctrl_burst(d, argv[2], std::strtol(argv[3], nullptr, 10));
        XCloseDisplay(d);
        return result;
    }
    const Window w = std::strtoul(argv[2], nullptr, 0);
    int result = 0;
    if (command == "close") result = send_close(d, w);
    if (command == "icon") result = check_icon(d, w);
    if (command == "cover") result = cover(d, w, std::strtod(argv[3], nullptr));
    XCloseDisplay(d);
    return result;
}
