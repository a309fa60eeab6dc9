// fault_preload.cpp: faults the window tests put into the running game from
// outside, through LD_PRELOAD; QUILL_FAULT names the one to put:
//   no_current_context    glXMakeContextCurrent fails, so the window has no
//                         current OpenGL context
//   x_error               the window's class goes first to a window that does
//                         not exist, twice: protocol errors that do not name
//                         the game's window
//   window_thread_throws  std::bad_alloc leaves the window thread, when it
//                         sets the window's class
//   keys_thread_throws    std::runtime_error leaves the keys thread, at the
//                         first key it reads
//   no_second_connection  no connection to the display can be opened once the
//                         window has its OpenGL context: the keys' own
//                         connection is refused
// Every other call goes to the real function.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

bool fault_is(const char* name) {
    const char* fault = std::getenv("QUILL_FAULT");
    return fault != nullptr && std::strcmp(fault, name) == 0;
}

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Window ids of a client that never connected.
constexpr Window NO_SUCH_WINDOW = 0x1fffffff;

}  // namespace

extern "C" {

Bool glXMakeContextCurrent(Display* display, GLXDrawable draw, GLXDrawable read, GLXContext context) {
    if (fault_is("no_current_context")) return False;
    using Function = Bool (*)(Display*, GLXDrawable, GLXDrawable, GLXContext);
    return real<Function>("glXMakeContextCurrent")(display, draw, read, context);
}

int XSetClassHint(Display* display, Window window, XClassHint* hint) {
    using Function = int (*)(Display*, Window, XClassHint*);
    const auto set = real<Function>("XSetClassHint");
    if (fault_is("window_thread_throws")) throw std::bad_alloc();
    if (fault_is("x_error")) {
        set(display, NO_SUCH_WINDOW, hint);
        set(display, NO_SUCH_WINDOW, hint);
    }
    return set(display, window, hint);
}

Display* XOpenDisplay(const char* name) {
    if (fault_is("no_second_connection") && glXGetCurrentContext() != nullptr) return nullptr;
    using Function = Display* (*)(const char*);
    return real<Function>("XOpenDisplay")(name);
}

int XLookupString(XKeyEvent* event, char* text, int size, KeySym* keysym, XComposeStatus* status) {
    // The window thread is the process's first thread; it looks up the keys
    // typed before the keys thread listened, and freeglut may look up keys
    // there too.
    if (fault_is("keys_thread_throws") && gettid() != getpid()) throw std::runtime_error("keys went astray");
    using Function = int (*)(XKeyEvent*, char*, int, KeySym*, XComposeStatus*);
    return real<Function>("XLookupString")(event, text, size, keysym, status);
}

}  // extern "C"
