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
//   x_window_tool keys_at_map KEY...
//                               says "listening" on a line once it watches
//                               the screen; the moment a window is mapped,
//                               focuses it and types the keys through XTEST
//   x_window_tool kill_at_map PID [SIGNAL]
//                               says "listening" on a line once it watches
//                               the screen; the moment a window is mapped,
//                               sends the process PID (the X server) the
//                               signal, a number (15, SIGTERM, by default)
//   x_window_tool quit_then_fail WINDOW PID
//                               types Esc through XTEST, waits until the
//                               process PID shows that its program has ended
//                               (two of its threads gone), and at once kills
//                               the window's client, as xkill does; exit code
//                               3 when the process was gone before the kill
//   x_window_tool fail_then_quit WINDOW
//                               kills the window's client and at once types
//                               Esc through XTEST
//   x_window_tool num_lock      says "Num Lock: on" or "Num Lock: off", as
//                               the server holds the lock
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <dirent.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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

bool has_xtest(Display* d) {
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    if (XTestQueryExtension(d, &event_base, &error_base, &major, &minor) != 0) return true;
    std::fprintf(stderr, "x_window_tool: the display has no XTEST\n");
    return false;
}

// The key of a keysym name such as 3 or Escape; 0 when the keyboard has none.
KeyCode key_code(Display* d, const char* name) {
    const KeySym key = XStringToKeysym(name);
    return key == NoSymbol ? 0 : XKeysymToKeycode(d, key);
}

void press_and_release(Display* d, KeyCode code) {
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
}

// Every fake event goes into one request buffer, flushed at the end, so the
// server queues the whole burst for the window before it can read any.
int ctrl_burst(Display* d, const char* key_name, long count) {
    const KeyCode key = key_code(d, key_name);
    const KeyCode control = XKeysymToKeycode(d, XK_Control_L);
    if (!has_xtest(d)) return 1;
    if (key == 0 || control == 0 || count <= 0) {
        std::fprintf(stderr, "x_window_tool: no key %s to press %ld times with Control\n", key_name, count);
        return 1;
    }
    XTestFakeKeyEvent(d, control, True, CurrentTime);
    for (long i = 0; i < count; ++i) press_and_release(d, key);
    XTestFakeKeyEvent(d, control, False, CurrentTime);
    XSync(d, False);
    return 0;
}

// Presses and releases each key in turn; false for a name that is no key.
bool type_keys(Display* d, char** names, int count) {
    for (int i = 0; i < count; ++i) {
        const KeyCode code = key_code(d, names[i]);
        if (code == 0) {
            std::fprintf(stderr, "x_window_tool: no key %s\n", names[i]);
            return false;
        }
        press_and_release(d, code);
    }
    return true;
}

// Says "listening" once the screen is watched, then waits for the first
// window mapped on it that a window manager would manage; returns it.
Window await_map(Display* d) {
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    std::printf("listening\n");
    std::fflush(stdout);
    XEvent event;
    do {
        XNextEvent(d, &event);
    } while (event.type != MapNotify || event.xmap.override_redirect);
    return event.xmap.window;
}

// The first window mapped on the screen gets the keys: nothing else comes
// between its MapNotify and them but the focus.
int keys_at_map(Display* d, char** names, int count) {
    if (!has_xtest(d)) return 1;
    XSetInputFocus(d, await_map(d), RevertToPointerRoot, CurrentTime);
    if (!type_keys(d, names, count)) return 1;
    XSync(d, False);
    return 0;
}

// Nothing comes between the window's MapNotify and the signal; the tool's own
// connection dies with the server and is not touched again.
int kill_at_map(Display* d, long pid, int signal) {
    await_map(d);
    if (kill(static_cast<pid_t>(pid), signal) == 0) return 0;
    std::perror("x_window_tool: kill");
    return 1;
}

int task_count(long pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/task";
    DIR* tasks = opendir(path.c_str());
    if (tasks == nullptr) return 0;
    int count = 0;
    while (const dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.') ++count;
    closedir(tasks);
    return count;
}

bool x_error_seen = false;

int note_x_error(Display*, XErrorEvent*) {
    x_error_seen = true;
    return 0;
}

// The program thread and the timer thread end once the program has ended;
// the process ends a little later, when the display thread sees them gone.
int quit_then_fail(Display* d, Window w, long pid) {
    if (!has_xtest(d)) return 1;
    const int threads = task_count(pid);
    press_and_release(d, key_code(d, "Escape"));
    XSync(d, False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int now = threads;
    while ((now = task_count(pid)) >= threads && std::chrono::steady_clock::now() < deadline) {
    }
    if (now >= threads) {
        std::fprintf(stderr, "x_window_tool: process %ld kept its %d threads for 10 s after Esc\n", pid, threads);
        return 1;
    }
    XSetErrorHandler(note_x_error);
    XKillClient(d, w);
    XSync(d, False);
    return x_error_seen ? 3 : 0;
}

int fail_then_quit(Display* d, Window w) {
    if (!has_xtest(d)) return 1;
    XKillClient(d, w);
    press_and_release(d, key_code(d, "Escape"));
    XSync(d, False);
    return 0;
}

// The lock is the modifier that the Num_Lock key locks.
int num_lock(Display* d) {
    const unsigned mask = XkbKeysymToModifiers(d, XK_Num_Lock);
    XkbStateRec state{};
    if (mask == 0 || XkbGetState(d, XkbUseCoreKbd, &state) != Success) {
        std::fprintf(stderr, "x_window_tool: cannot read the Num Lock state\n");
        return 1;
    }
    std::printf("Num Lock: %s\n", (state.locked_mods & mask) != 0 ? "on" : "off");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    const bool known = (argc == 2 && command == "num_lock") ||
                       (argc == 3 && (command == "close" || command == "icon" || command == "fail_then_quit")) ||
                       (argc == 4 && (command == "cover" || command == "ctrl_burst" || command == "quit_then_fail")) ||
                       (argc >= 3 && command == "keys_at_map") ||
                       ((argc == 3 || argc == 4) && command == "kill_at_map");
    if (!known) {
        std::fprintf(stderr,
                     "usage: %s close|icon|fail_then_quit WINDOW, %s cover WINDOW SECONDS, %s ctrl_burst KEY COUNT, "
                     "%s keys_at_map KEY..., %s kill_at_map PID [SIGNAL], %s quit_then_fail WINDOW PID, or "
                     "%s num_lock\n",
                     argv[0], argv[0], argv[0], argv[0], argv[0], argv[0], argv[0]);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "x_window_tool: cannot open the display\n");
        return 2;
    }
    if (command == "kill_at_map") {
        // No XCloseDisplay: on the dead server Xlib would say so and exit.
        return kill_at_map(d, std::strtol(argv[2], nullptr, 10),
                           argc == 4 ? static_cast<int>(std::strtol(argv[3], nullptr, 10)) : SIGTERM);
    }
    if (command == "ctrl_burst" || command == "keys_at_map" || command == "num_lock") {
        const int result = command == "ctrl_burst"    ? ctrl_burst(d, argv[2], std::strtol(argv[3], nullptr, 10))
                           : command == "keys_at_map" ? keys_at_map(d, argv + 2, argc - 2)
                                                      : num_lock(d);
        XCloseDisplay(d);
        return result;
    }
    const Window w = std::strtoul(argv[2], nullptr, 0);
    int result = 0;
    if (command == "quit_then_fail") result = quit_then_fail(d, w, std::strtol(argv[3], nullptr, 10));
    if (command == "fail_then_quit") result = fail_then_quit(d, w);
    if (command == "close") result = send_close(d, w);
    if (command == "icon") result = check_icon(d, w);
    if (command == "cover") result = cover(d, w, std::strtod(argv[3], nullptr));
    XCloseDisplay(d);
    return result;
}
