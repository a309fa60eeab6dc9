// window.cpp: the window thread: a freeglut window that shows the newest
// frame and carries out the program's window requests; before that, the
// start-up checks that tell why there can be no window, and the names the
// desktop knows the window by.
//
// The display thread makes frames of 0x00RRGGBB pixels. Here a 16 ms timer
// takes the window requests (title, full screen, smoothing, icon) and uploads
// a new frame into a texture when one has come. Only then, or when the window
// was exposed, resized, switched between its screens or uncovered by an error
// box, does the display callback draw the texture over the window (or the
// letterbox of the square-pixel state) and swap buffers: swapping is what an
// idle window would otherwise spend a processor on. Everything GL and
// freeglut happens on this thread.
//
// Key presses (key_presses.cpp) typed before the keys' own connection
// listens reach only freeglut's connection: this thread takes them from its
// queue and delivers them before freeglut's main loop starts, and the keys
// thread delivers every later one. Only when the game cannot open a
// connection for keys do freeglut's callbacks serve the keys they know
// (freeglut_keys.cpp), on this thread, and this thread looks after the
// window's destruction itself.
#include "screen/window/window.h"

// glew.h must come before any other GL header.
#include <GL/glew.h>

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "resources/program_icon.h"
#include "screen/window/failure.h"
#include "screen/window/freeglut_keys.h"
#include "screen/window/full_screen.h"
#include "screen/window/key_presses.h"
#include "screen/window/manager_check.h"
#include "screen/window/message_box.h"
#include "screen/window/viewport.h"

namespace rt {

namespace {

constexpr unsigned TICK_MS = 16;
// Without the keys thread, how often the window thread asks whether its
// window still exists: an idle game draws nothing that would tell.
constexpr unsigned WINDOW_CHECK_TICKS = 15;
// Plain OpenGL 1.1 wants power-of-two textures; the page sits in its corner.
constexpr int TEXTURE_WIDTH = 512;
constexpr int TEXTURE_HEIGHT = 256;
constexpr unsigned DISPLAY_MODE = GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH | GLUT_MULTISAMPLE;

struct WindowThread {
    ::Window x_window = 0;
    bool keys_thread = false;
    unsigned ticks_to_window_check = WINDOW_CHECK_TICKS;
    GLuint texture = 0;
    bool have_frame = false;
    bool stale = true;  // the window does not show the texture as it should
    std::optional<window::Size> largest;  // the largest window OpenGL draws, when it told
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
    Display* d = glXGetCurrentDisplay();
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

// Another program's XDestroyWindow reaches freeglut, which passes it over.
// A request that names the window fails once it is gone, and the protocol
// error handler ends the game for the watched window.
void check_window_exists() {
    WindowThread& s = thread_state();
    if (--s.ticks_to_window_check != 0) return;
    s.ticks_to_window_check = WINDOW_CHECK_TICKS;
    XWindowAttributes attributes{};
    XGetWindowAttributes(glXGetCurrentDisplay(), s.x_window, &attributes);
}

void on_timer(int) {
    WindowThread& s = thread_state();
    // freeglut destroys the window after the close button; there is nothing
    // left to draw in.
    if (window::window_closed_by_player()) return;
    if (!s.keys_thread) check_window_exists();
    apply_requests();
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
// The game's own full screen stays within that size (full_screen.cpp), so
// only another program can make the window larger.
void on_reshape(int width, int height) {
    WindowThread& s = thread_state();
    if (s.largest && (width > s.largest->width || height > s.largest->height)) {
        window::end_for_window_failure(window::WindowFailure::window_too_large,
                                       std::to_string(width) + " x " + std::to_string(height) + ", at most " +
                                           std::to_string(s.largest->width) + " x " +
                                           std::to_string(s.largest->height));
    }
    s.stale = true;
}

// The close button: freeglut destroys the window after this whatever we do,
// so the program is only asked to end, as on Esc.
void on_close() {
    window::player_closed_window();
    close_request();
}

void prepare_gl() {
    WindowThread& s = thread_state();
    // A stretched page must come out pixel for pixel, not blended by samples.
    if (GLEW_VERSION_1_3 || GLEW_ARB_multisample) glDisable(GL_MULTISAMPLE);
    glDisable(GL_DEPTH_TEST);
    // Some indirect OpenGL answers garbage to every question and draws
    // nothing: the window would stay black for ever. It shows in a viewport
    // that does not read back as it was set.
    glViewport(0, 0, window::GAME_WINDOW.width, window::GAME_WINDOW.height);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    if (viewport != std::array<GLint, 4>{0, 0, window::GAME_WINDOW.width, window::GAME_WINDOW.height}) {
        window::end_for_window_failure(
            window::WindowFailure::gl_cannot_draw,
            "a viewport of " + std::to_string(window::GAME_WINDOW.width) + " x " +
                std::to_string(window::GAME_WINDOW.height) + " at 0, 0 reads back as " + std::to_string(viewport[2]) +
                " x " + std::to_string(viewport[3]) + " at " + std::to_string(viewport[0]) + ", " +
                std::to_string(viewport[1]));
    }
    // An answer that cannot be a size is no limit: the window is then drawn
    // at whatever size it comes.
    std::array<GLint, 2> largest{};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest.data());
    s.largest = window::drawable_limit(largest[0], largest[1]);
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
// none. The display is asked through plain Xlib first, so that these two
// causes are told apart from freeglut's own words, and so that what a
// window manager that has gone left on the root is taken away before
// freeglut trips over it; that connection is kept open until freeglut has
// its own, since an X server resets once its last client leaves and
// refuses connections meanwhile.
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
    window::remove_gone_manager_check(probe);
    glutInit(&argc, argv);
    XCloseDisplay(probe);
    glutInitDisplayMode(DISPLAY_MODE);
    if (glutGet(GLUT_DISPLAY_MODE_POSSIBLE) == 0) return window::WindowFailure::no_display_mode;
    return std::nullopt;
}

}  // namespace

void run_with_window(Program program) {
    // First, so that an exception on any thread from here on is a critical
    // error that the player sees in a box.
    reset(Options{.window_layer = true});
    set_message_boxes(window::x_message_boxes());
    // The message boxes and the keys thread talk to the X server beside the
    // window thread.
    XInitThreads();
    window::install_failure_handlers();
    char name[] = "quillendarmotive";
    char* argv[] = {name, nullptr};
    int argc = 1;
    if (const auto failure = prepare_glut(argc, argv)) window::end_for_window_failure(*failure);

    start_threads(program);

    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    glutInitWindowSize(window::GAME_WINDOW.width, window::GAME_WINDOW.height);
    // Without a window manager the window stays where it is made: the top
    // left corner, where it also comes back to from full screen.
    glutInitWindowPosition(0, 0);
    glutCreateWindow(window_title().c_str());
    // freeglut goes on when its context cannot be made current, and X errors
    // no longer end the game: without this every GL and GLX call below
    // would work on nothing.
    if (glXGetCurrentContext() == nullptr || glXGetCurrentDrawable() == 0 || glXGetCurrentDisplay() == nullptr)
        window::end_for_window_failure(window::WindowFailure::window_not_made, "no OpenGL context is current");
    WindowThread& s = thread_state();
    s.x_window = glXGetCurrentDrawable();
    window::watch_window(s.x_window);
    window::set_owner_window(s.x_window);
    // Keys may come from the window's first instant, and reach only
    // freeglut's connection until the keys' own listens: they are delivered
    // here, before freeglut's main loop reads, and drops, them.
    s.keys_thread = window::start_keys_thread(glXGetCurrentDisplay(), s.x_window);
    if (!s.keys_thread) window::serve_keys_with_freeglut(window::deliver_key);
    name_for_desktop();

    glewInit();  // failing leaves plain OpenGL 1.1, which is all the drawing needs
    prepare_gl();
    // Before the program's first request for full screen, which comes at
    // the first turn of the timer.
    window::set_full_screen_window(glXGetCurrentDisplay(), s.x_window, s.largest);
    window_created();
    glutDisplayFunc(on_display);
    glutReshapeFunc(on_reshape);
    glutCloseFunc(on_close);
    glutTimerFunc(TICK_MS, on_timer, 0);
    glutMainLoop();

    // The window is gone after a close; the display thread ends the process.
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace rt
