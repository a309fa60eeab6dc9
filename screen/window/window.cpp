// window.cpp: the window thread: a freeglut window that shows the newest
// frame, hands keys to the key buffer and carries out the program's window
// requests.
//
// The display thread makes frames of 0x00RRGGBB pixels. Here a 16 ms timer
// takes the window requests (title, full screen, smoothing, icon), polls a
// second X connection for Pause and Break, which freeglut never reports, and
// asks for a redisplay; the display callback uploads the newest frame into a
// texture and draws it over the window (or the letterbox of the square-pixel
// state). Everything GL and freeglut happens on this thread.
#include "screen/window/window.h"

// glew.h must come before any other GL header.
#include <GL/glew.h>

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "resources/program_icon.h"
#include "screen/window/message_box.h"
#include "screen/window/window_logic.h"

namespace rt {

namespace {

using window::KeyAction;
using window::KeyResult;
using window::ScreenState;

constexpr int WINDOW_WIDTH = 640;
constexpr int WINDOW_HEIGHT = 400;
constexpr unsigned TICK_MS = 16;
// Plain OpenGL 1.1 wants power-of-two textures; the page sits in its corner.
constexpr int TEXTURE_WIDTH = 512;
constexpr int TEXTURE_HEIGHT = 256;
constexpr unsigned DISPLAY_MODE = GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH | GLUT_MULTISAMPLE;

struct WindowThread {
    Display* keys_display = nullptr;  // the second connection, for Pause and Break
    ::Window x_window = 0;
    GLuint texture = 0;
    bool have_frame = false;
    ScreenState screen = ScreenState::window;
    bool closed = false;  // freeglut has destroyed the window
    std::array<std::uint8_t, PAGE_BYTES * 3> rgb{};
};

WindowThread& thread_state() {
    static WindowThread state;
    return state;
}

void set_screen(ScreenState next) {
    WindowThread& s = thread_state();
    const bool was_full = s.screen != ScreenState::window;
    const bool full = next != ScreenState::window;
    if (full && !was_full) glutFullScreen();
    if (!full && was_full) glutLeaveFullScreen();
    s.screen = next;
}

void set_smoothing(bool smoothing) {
    const GLint filter = smoothing ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, thread_state().texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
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
    if (requests.title_changed) glutSetWindowTitle(requests.title.c_str());
    if (requests.fullscreen_changed) {
        set_screen(window::screen_for_method(requests.fullscreen_method));
        set_smoothing(requests.smoothing);
    }
    if (requests.icon_requested) send_icon();
}

void poll_pause_and_break() {
    Display* d = thread_state().keys_display;
    if (d == nullptr) return;
    while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type != KeyPress) continue;
        char text[8];
        KeySym sym = NoSymbol;
        XLookupString(&event.xkey, text, sizeof text, &sym, nullptr);
        if (sym == XK_Break || (sym == XK_Pause && (event.xkey.state & ControlMask) != 0)) {
            close_request();
        } else if (sym == XK_Pause) {
            pause_press();
        }
    }
}

void on_timer(int) {
    if (thread_state().closed) return;
    apply_requests();
    poll_pause_and_break();
    glutPostRedisplay();
    glutTimerFunc(TICK_MS, on_timer, 0);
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
}

void on_display() {
    WindowThread& s = thread_state();
    if (const Frame* frame = take_frame()) upload(*frame);
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT);
    if (s.have_frame) {
        const window::Viewport v = window::viewport_for(s.screen, width, height);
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
}

bool alt_held() { return (glutGetModifiers() & GLUT_ACTIVE_ALT) != 0; }

void handle_key(KeyResult result) {
    switch (result.action) {
        case KeyAction::key: key_press(result.code, result.scan); break;
        case KeyAction::close: close_request(); break;
        case KeyAction::cycle_screen: {
            const ScreenState next = window::next_screen(thread_state().screen);
            set_screen(next);
            window_screen_changed(window::method_for_screen(next));
            break;
        }
        case KeyAction::none: break;
    }
}

void on_key(unsigned char key, int, int) { handle_key(window::translate_ordinary_key(key, alt_held())); }
void on_special(int key, int, int) { handle_key(window::translate_special_key(key, alt_held())); }

// The close button: freeglut destroys the window after this whatever we do,
// so the program is only asked to end, as on Esc.
void on_close() {
    thread_state().closed = true;
    close_request();
}

void prepare_gl() {
    WindowThread& s = thread_state();
    // A stretched page must come out pixel for pixel, not blended by samples.
    if (GLEW_VERSION_1_3 || GLEW_ARB_multisample) glDisable(GL_MULTISAMPLE);
    glDisable(GL_DEPTH_TEST);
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
    if (s.keys_display == nullptr) return;
    XSelectInput(s.keys_display, s.x_window, KeyPressMask);
    XFlush(s.keys_display);
}

// The display, when it can be reached and speaks GLX at all (freeglut would
// end the process itself otherwise); nullptr when not. Asked through plain
// Xlib, and kept open until freeglut has its own connection: an X server
// resets once its last client leaves and refuses connections meanwhile.
Display* open_glx_display() {
    Display* probe = XOpenDisplay(nullptr);
    if (probe == nullptr) return nullptr;
    int opcode = 0;
    int event_base = 0;
    int error_base = 0;
    if (XQueryExtension(probe, "GLX", &opcode, &event_base, &error_base) == 0) {
        XCloseDisplay(probe);
        return nullptr;
    }
    return probe;
}

}  // namespace

int run_with_window(Program program) {
    // The message boxes talk to the X server from the program thread.
    XInitThreads();
    char name[] = "quillendarmotive";
    char* argv[] = {name, nullptr};
    int argc = 1;
    Display* probe = open_glx_display();
    bool possible = probe != nullptr;
    if (possible) {
        glutInit(&argc, argv);
        XCloseDisplay(probe);
        glutInitDisplayMode(DISPLAY_MODE);
        possible = glutGet(GLUT_DISPLAY_MODE_POSSIBLE) != 0;
    }
    if (!possible) {
        std::fprintf(stderr,
                     "quillendarmotive: no double-buffered OpenGL window with depth buffer and "
                     "multisampling can be had\n");
        return EXIT_NO_WINDOW;
    }

    reset(Options{.window = true});
    set_message_boxes(window::x_message_boxes());
    start_threads(program);

    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    glutInitWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    // Without a window manager freeglut enters full screen by moving the
    // window to minus its position: it must start at (0, 0).
    glutInitWindowPosition(0, 0);
    glutCreateWindow(window_title().c_str());
    WindowThread& s = thread_state();
    s.x_window = glXGetCurrentDrawable();
    window::set_owner_window(s.x_window);
    open_keys_display();
    window_created();

    glewInit();  // failing leaves plain OpenGL 1.1, which is all the drawing needs
    prepare_gl();
    glutDisplayFunc(on_display);
    glutKeyboardFunc(on_key);
    glutSpecialFunc(on_special);
    glutCloseFunc(on_close);
    glutTimerFunc(TICK_MS, on_timer, 0);
    glutMainLoop();

    // The window is gone after a close; the display thread ends the process.
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace rt
