// window.cpp: the window thread: a freeglut window that shows the newest
// frame, hands keys to the key buffer and carries out the program's window
// requests.
//
// The display thread makes frames of 0x00RRGGBB pixels. Here a 16 ms timer
// takes the window requests (title, full screen, smoothing, icon), polls a
// second X connection for Pause and Break, which freeglut never reports, and
// uploads a new frame into a texture when one has come. Only then, or when the
// window was exposed, resized, switched between its screens or uncovered by an
// error box, does the display callback draw the texture over the window (or
// the letterbox of the square-pixel state) and swap buffers: swapping is what
// an idle window would otherwise spend a processor on. Everything GL and
// freeglut happens on this thread.
#include "screen/window/window.h"

// glew.h must come before any other GL header.
#include <GL/glew.h>

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <thread>
#include <vector>

#include "resources/program_icon.h"
#include "screen/window/failure.h"
#include "screen/window/full_screen.h"
#include "screen/window/message_box.h"
#include "screen/window/window_logic.h"

namespace rt {

namespace {

using window::KeyAction;
using window::KeyResult;

constexpr int WINDOW_WIDTH = 640;
constexpr int WINDOW_HEIGHT = 400;
constexpr unsigned TICK_MS = 16;
// Plain OpenGL 1.1 wants power-of-two textures; the page sits in its corner.
constexpr int TEXTURE_WIDTH = 512;
constexpr int TEXTURE_HEIGHT = 256;
constexpr unsigned DISPLAY_MODE = GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH | GLUT_MULTISAMPLE;
// A key pressed with Ctrl, as the second connection saw it: the character X
// makes of it, and the key's own character (0 when it types none alone).
struct CtrlPress {
    unsigned char ch = 0;
    unsigned char key_char = 0;
};

struct WindowThread {
    Display* keys_display = nullptr;  // the second connection, for Pause, Break and Ctrl keys
    ::Window x_window = 0;
    GLuint texture = 0;
    bool have_frame = false;
    bool stale = true;  // the window does not show the texture as it should
    std::array<GLint, 2> largest_size{};  // the largest viewport OpenGL draws
    // Every Ctrl press recorded here types one character, so freeglut hands
    // it to the keyboard callback too, in the same order; the callback claims
    // the oldest record of its character and drops the older ones, presses
    // that never reached it. What is kept is thus bounded by the presses
    // still on their way through freeglut's connection, however many a
    // burst brings: a count limit would drop presses whose callback is yet
    // to come.
    std::deque<CtrlPress> ctrl_presses;
    std::array<std::uint8_t, PAGE_BYTES * 3> rgb{};
};

WindowThread& thread_state() {
    static WindowThread state;
    return state;
}

// Stretched and square pixels, both full screen, differ only in drawing.
void set_screen(ScreenState next) {
    window::set_full_screen(next != ScreenState::windowed);
    thread_state().stale = true;
}

void set_smoothing(bool smoothing) {
    const GLint filter = smoothing ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, thread_state().texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    thread_state().stale = true;
}

// _NET_WM_ICON: width, height and ARGB pixels for each size, as longs.
void send_icon() {
    WindowThread& s = thread_state();
    const resources::IconImage& large = resources::program_icon(32);
    const resources::IconImage& small = resources::program_icon(16);
    if (large.pixels.empty()) return;
    std::vector<unsigned long> data;
    for (const resources::IconImage* image : {&small, &large}) {
        if (image->pixels.empty()) continue;  // the large one then serves for both
        data.push_back(static_cast<unsigned long>(image->width));
        data.push_back(static_cast<unsigned long>(image->height));
        data.insert(data.end(), image->pixels.begin(), image->pixels.end());
    }
    Display* d = s.keys_display != nullptr ? s.keys_display : glXGetCurrentDisplay();
    XChangeProperty(d, s.x_window, XInternAtom(d, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    XFlush(d);
}

void apply_requests() {
    const WindowRequests requests = take_window_requests();
    if (requests.title_changed) {
        glutSetWindowTitle(requests.title.c_str());
        glutSetIconTitle(requests.title.c_str());  // else a task bar may still say "Untitled"
    }
    if (requests.screen_changed) {
        set_screen(requests.screen);
        set_smoothing(requests.smoothing);
    }
    if (requests.icon_requested) send_icon();
}

void handle_key(KeyResult result);

// The second connection's key presses: those no freeglut callback reports
// (Pause, Break, Shift+Tab), and every press with Ctrl, which the keyboard
// callback may ask after.
void read_keys_display() {
    WindowThread& s = thread_state();
    Display* d = s.keys_display;
    if (d == nullptr) return;
    while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        // freeglut passes over the loss of its window; the close button's
        // destroy comes after on_close, which stops the watch.
        if (event.type == DestroyNotify && event.xdestroywindow.window == window::watched_window())
            window::end_for_window_failure(window::WindowFailure::window_destroyed);
        if (event.type != KeyPress) continue;
        char text[8];
        KeySym sym = NoSymbol;
        const int length = XLookupString(&event.xkey, text, sizeof text, &sym, nullptr);
        const window::Modifiers held{.alt = (event.xkey.state & Mod1Mask) != 0,
                                     .ctrl = (event.xkey.state & ControlMask) != 0};
        const KeyResult unreported = window::translate_unreported_key(sym, held);
        if (unreported.action != KeyAction::none) {
            handle_key(unreported);
        } else if (held.ctrl && length == 1) {
            const KeySym own = XLookupKeysym(&event.xkey, 0);
            s.ctrl_presses.push_back({static_cast<unsigned char>(text[0]), window::key_char_of_keysym(own)});
        }
    }
}

// Which key made the character ch that the keyboard callback got with Ctrl
// held (X gives Esc for both Ctrl+3 and Ctrl+[); 0 when it cannot be told.
unsigned char ctrl_key_char(unsigned char ch) {
    WindowThread& s = thread_state();
    if (s.keys_display == nullptr) return 0;
    // The press has reached freeglut's connection; after a round trip it has
    // reached this one too.
    XSync(s.keys_display, False);
    read_keys_display();
    const auto press = std::find_if(s.ctrl_presses.begin(), s.ctrl_presses.end(),
                                    [ch](const CtrlPress& p) { return p.ch == ch; });
    if (press == s.ctrl_presses.end()) return 0;
    const unsigned char key_char = press->key_char;
    s.ctrl_presses.erase(s.ctrl_presses.begin(), press + 1);
    return key_char;
}

void upload(const Frame& frame) {
    WindowThread& s = thread_state();
    std::uint8_t* out = s.rgb.data();
    for (const std::uint32_t pixel : frame.rgb) {
        *out++ = static_cast<std::uint8_t>(pixel >> 16);
        *out++ = static_cast<std::uint8_t>(pixel >> 8);
        *out++ = static_cast<std::uint8_t>(pixel);
    }
    glBindTexture(GL_TEXTURE_2D, s.texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, PAGE_WIDTH, PAGE_HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, s.rgb.data());
    s.have_frame = true;
    s.stale = true;
}

void on_timer(int) {
    WindowThread& s = thread_state();
    // No longer watched once the close button has had freeglut destroy it.
    if (window::watched_window() == 0) return;
    apply_requests();
    read_keys_display();
    if (const Frame* frame = take_frame()) upload(*frame);
    if (window::take_box_closed()) s.stale = true;
    if (s.stale) glutPostRedisplay();
    glutTimerFunc(TICK_MS, on_timer, 0);
}

// Called after every change the timer saw, and by freeglut itself whenever X
// exposes the window (uncovered, mapped) or it has changed size.
void on_display() {
    WindowThread& s = thread_state();
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT);
    if (s.have_frame) {
        const window::Viewport v = window::viewport_for(window_screen(), width, height);
        glViewport(v.x, height - v.y - v.height, v.width, v.height);
        constexpr float u = static_cast<float>(PAGE_WIDTH) / TEXTURE_WIDTH;
        constexpr float t = static_cast<float>(PAGE_HEIGHT) / TEXTURE_HEIGHT;
        glBindTexture(GL_TEXTURE_2D, s.texture);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(0, 0);
        glTexCoord2f(u, 0);
        glVertex2f(1, 0);
        glTexCoord2f(u, t);
        glVertex2f(1, 1);
        glTexCoord2f(0, t);
        glVertex2f(0, 1);
        glEnd();
    }
    glutSwapBuffers();
    s.stale = false;
}

// A window OpenGL cannot draw in full cannot show the page; drawing in it
// anyway makes the renderer send the X server requests too large to carry.
void on_reshape(int width, int height) {
    WindowThread& s = thread_state();
    if (width > s.largest_size[0] || height > s.largest_size[1]) {
        window::end_for_window_failure(window::WindowFailure::window_too_large,
                                       std::to_string(width) + " x " + std::to_string(height) + ", at most " +
                                           std::to_string(s.largest_size[0]) + " x " +
                                           std::to_string(s.largest_size[1]));
    }
    s.stale = true;
}

void handle_key(KeyResult result) {
    switch (result.action) {
        case KeyAction::key: key_press(result.code, result.scan); break;
        case KeyAction::close: close_request(); break;
        case KeyAction::pause: pause_press(); break;
        case KeyAction::cycle_screen: {
            const ScreenState next = window::next_screen(window_screen());
            window_screen_changed(next);
            set_screen(next);
            break;
        }
        case KeyAction::none: break;
    }
}

void on_key(unsigned char ch, int, int) {
    const int held = glutGetModifiers();
    const window::Modifiers modifiers{.alt = (held & GLUT_ACTIVE_ALT) != 0, .ctrl = (held & GLUT_ACTIVE_CTRL) != 0};
    const unsigned char key_char = modifiers.ctrl ? ctrl_key_char(ch) : 0;
    handle_key(window::translate_ordinary_key(ch, key_char, modifiers));
}

void on_special(int key, int, int) {
    handle_key(window::translate_special_key(key, (glutGetModifiers() & GLUT_ACTIVE_ALT) != 0));
}

// The close button: freeglut destroys the window after this whatever we do,
// so the program is only asked to end, as on Esc.
void on_close() {
    window::watch_window(0);
    close_request();
}

void prepare_gl() {
    WindowThread& s = thread_state();
    // A stretched page must come out pixel for pixel, not blended by samples.
    if (GLEW_VERSION_1_3 || GLEW_ARB_multisample) glDisable(GL_MULTISAMPLE);
    glDisable(GL_DEPTH_TEST);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, s.largest_size.data());
    glClearColor(0, 0, 0, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &s.texture);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, TEXTURE_WIDTH, TEXTURE_HEIGHT, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    set_smoothing(false);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 1, 0, -1, 1);  // (0, 0) at the top left, as on the page
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Pause and Break reach no freeglut callback. A second connection may listen
// to the window's key presses as well; freeglut's own connection must keep
// its event mask.
void open_keys_display() {
    WindowThread& s = thread_state();
    s.keys_display = XOpenDisplay(nullptr);
    if (s.keys_display == nullptr) {
        std::fprintf(stderr,
                     "quillendarmotive: cannot open a second connection to the X display %s: Pause and Break "
                     "go unseen, and Ctrl keys type what X makes of them\n",
                     window::escaped(XDisplayName(nullptr)).c_str());
        return;
    }
    // Its structure events tell when another program destroys the window.
    XSelectInput(s.keys_display, s.x_window, KeyPressMask | StructureNotifyMask);
    XFlush(s.keys_display);
}

// Task bars group windows by WM_CLASS, and _NET_WM_PID leads from the window
// to the process; freeglut sets neither.
void name_for_desktop() {
    WindowThread& s = thread_state();
    Display* d = glXGetCurrentDisplay();
    char instance[] = "quillendarmotive";
    char class_name[] = "Quillendarmotive";
    XClassHint hint{instance, class_name};
    XSetClassHint(d, s.x_window, &hint);
    const auto pid = static_cast<unsigned long>(getpid());
    XChangeProperty(d, s.x_window, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XFlush(d);
}

// Prepares freeglut for a window of DISPLAY_MODE, or says why there can be
// none. The display is asked through plain Xlib first, because freeglut
// would end the process itself without a display or GLX; that connection is
// kept open until freeglut has its own, since an X server resets once its
// last client leaves and refuses connections meanwhile.
std::optional<window::WindowFailure> prepare_glut(int& argc, char** argv) {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return window::WindowFailure::no_display;
    Display* probe = XOpenDisplay(nullptr);
    if (probe == nullptr) return window::WindowFailure::display_unreachable;
    int opcode = 0;
    int event_base = 0;
    int error_base = 0;
    if (XQueryExtension(probe, "GLX", &opcode, &event_base, &error_base) == 0) {
        XCloseDisplay(probe);
        return window::WindowFailure::no_glx;
    }
    glutInit(&argc, argv);
    XCloseDisplay(probe);
    glutInitDisplayMode(DISPLAY_MODE);
    if (glutGet(GLUT_DISPLAY_MODE_POSSIBLE) == 0) return window::WindowFailure::no_display_mode;
    return std::nullopt;
}

}  // namespace

void run_with_window(Program program) {
    // The message boxes talk to the X server from the program thread.
    XInitThreads();
    window::install_failure_handlers();
    char name[] = "quillendarmotive";
    char* argv[] = {name, nullptr};
    int argc = 1;
    if (const auto failure = prepare_glut(argc, argv)) window::end_for_window_failure(*failure);

    reset(Options{.window_layer = true});
    set_message_boxes(window::x_message_boxes());
    start_threads(program);

    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    glutInitWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    // Without a window manager the window stays where it is made: the top
    // left corner, where it also comes back to from full screen.
    glutInitWindowPosition(0, 0);
    glutCreateWindow(window_title().c_str());
    WindowThread& s = thread_state();
    s.x_window = glXGetCurrentDrawable();
    window::watch_window(s.x_window);
    window::set_owner_window(s.x_window);
    window::set_full_screen_window(glXGetCurrentDisplay(), s.x_window);
    name_for_desktop();
    open_keys_display();
    window_created();

    glewInit();  // failing leaves plain OpenGL 1.1, which is all the drawing needs
    prepare_gl();
    glutDisplayFunc(on_display);
    glutReshapeFunc(on_reshape);
    glutKeyboardFunc(on_key);
    glutSpecialFunc(on_special);
    glutCloseFunc(on_close);
    glutTimerFunc(TICK_MS, on_timer, 0);
    glutMainLoop();

    // The window is gone after a close; the display thread ends the process.
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace rt
