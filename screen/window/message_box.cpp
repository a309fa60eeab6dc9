// message_box.cpp: a minimal Xlib dialog: title, lines of text, one or two
// buttons, answered by mouse or keyboard.
#include "screen/window/message_box.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string_view>
#include <vector>

namespace rt::window {

namespace {

std::atomic<unsigned long> owner_window{0};
std::atomic<bool> box_closed{false};

constexpr int PADDING = 16;
constexpr int BUTTON_WIDTH = 72;
constexpr int BUTTON_HEIGHT = 24;
constexpr int BUTTON_GAP = 12;

struct Button {
    const char* label;
    int x = 0;
    int y = 0;
};

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string_view rest = text;
    for (;;) {
        const auto end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return lines;
}

int text_width(XFontStruct* font, const std::string& s) {
    return XTextWidth(font, s.c_str(), static_cast<int>(s.size()));
}

// Shows the box and returns the index of the chosen button. Enter chooses the
// first button, Esc and the window's close button the last; `keys` gives a
// letter per button.
int show_box(const std::string& title, const std::string& text, std::vector<Button> buttons,
             const char* keys) {
    const int last = static_cast<int>(buttons.size()) - 1;
    // No way to ask: say what happened and take the cautious answer.
    auto answer_unasked = [&] {
        std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
        return last;
    };
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) return answer_unasked();
    const int screen = DefaultScreen(d);
    XFontStruct* font = XLoadQueryFont(d, "fixed");
    const bool font_loaded = font != nullptr;
    if (!font_loaded) font = XQueryFont(d, XGContextFromGC(DefaultGC(d, screen)));
    if (font == nullptr) {
        XCloseDisplay(d);
        return answer_unasked();
    }
    const int line_height = font->ascent + font->descent + 2;

    const std::vector<std::string> lines = split_lines(text);
    const int buttons_width = static_cast<int>(buttons.size()) * (BUTTON_WIDTH + BUTTON_GAP) - BUTTON_GAP;
    int width = 2 * PADDING + buttons_width;
    for (const std::string& line : lines) width = std::max(width, 2 * PADDING + text_width(font, line));
    width = std::max(width, 240);
    const int text_height = static_cast<int>(lines.size()) * line_height;
    const int height = PADDING + text_height + PADDING + BUTTON_HEIGHT + PADDING;
    int bx = (width - buttons_width) / 2;
    for (Button& b : buttons) {
        b.x = bx;
        b.y = height - PADDING - BUTTON_HEIGHT;
        bx += BUTTON_WIDTH + BUTTON_GAP;
    }

    const unsigned long black = BlackPixel(d, screen);
    const unsigned long white = WhitePixel(d, screen);
    const Window w = XCreateSimpleWindow(d, RootWindow(d, screen), (DisplayWidth(d, screen) - width) / 2,
                                         (DisplayHeight(d, screen) - height) / 2, static_cast<unsigned>(width),
                                         static_cast<unsigned>(height), 1, black, white);
    XStoreName(d, w, title.c_str());
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    XSetWMNormalHints(d, w, hints);
    XFree(hints);
    Atom delete_window = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, w, &delete_window, 1);
    const Atom dialog = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialog), 1);
    // The error box stays above everything, full-screen game included.
    const Atom above = XInternAtom(d, "_NET_WM_STATE_ABOVE", False);
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&above), 1);
    if (const unsigned long owner = owner_window.load()) XSetTransientForHint(d, w, owner);
    XSelectInput(d, w, ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask);
    GC gc = XCreateGC(d, w, 0, nullptr);
    XSetFont(d, gc, font->fid);
    XSetForeground(d, gc, black);
    XMapRaised(d, w);

    auto draw = [&] {
        XClearWindow(d, w);
        int y = PADDING + font->ascent;
        for (const std::string& line : lines) {
            XDrawString(d, w, gc, PADDING, y, line.c_str(), static_cast<int>(line.size()));
            y += line_height;
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const Button& b = buttons[i];
            XDrawRectangle(d, w, gc, b.x, b.y, BUTTON_WIDTH, BUTTON_HEIGHT);
            if (i == 0) XDrawRectangle(d, w, gc, b.x + 2, b.y + 2, BUTTON_WIDTH - 4, BUTTON_HEIGHT - 4);
            const std::string label = b.label;
            XDrawString(d, w, gc, b.x + (BUTTON_WIDTH - text_width(font, label)) / 2,
                        b.y + (BUTTON_HEIGHT + font->ascent - font->descent) / 2, label.c_str(),
                        static_cast<int>(label.size()));
        }
    };
    auto button_at = [&](int x, int y) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const Button& b = buttons[i];
            if (x >= b.x && x <= b.x + BUTTON_WIDTH && y >= b.y && y <= b.y + BUTTON_HEIGHT) return static_cast<int>(i);
        }
        return -1;
    };

    int answer = -1;
    int pressed = -1;
    while (answer < 0) {
        XEvent event;
        XNextEvent(d, &event);
        switch (event.type) {
            case Expose:
                if (event.xexpose.count == 0) draw();
                break;
            case KeyPress: {
                char ch = 0;
                KeySym sym = NoSymbol;
                XLookupString(&event.xkey, &ch, 1, &sym, nullptr);
                if (sym == XK_Return || sym == XK_KP_Enter) answer = 0;
                if (sym == XK_Escape) answer = last;
                for (int i = 0; keys[i] != 0 && i <= last; ++i) {
                    if (ch == keys[i] || ch == keys[i] - 'a' + 'A') answer = i;
                }
                break;
            }
            case ButtonPress:
                if (event.xbutton.button == Button1) pressed = button_at(event.xbutton.x, event.xbutton.y);
                break;
            case ButtonRelease:
                if (event.xbutton.button == Button1 && pressed >= 0 &&
                    button_at(event.xbutton.x, event.xbutton.y) == pressed) {
                    answer = pressed;
                }
                pressed = -1;
                break;
            case ClientMessage:
                if (static_cast<Atom>(event.xclient.data.l[0]) == delete_window) answer = last;
                break;
            default:
                break;
        }
    }
    XFreeGC(d, gc);
    if (font_loaded) {
        XFreeFont(d, font);
    } else {
        XFreeFontInfo(nullptr, font, 1);
    }
    XDestroyWindow(d, w);
    XCloseDisplay(d);
    box_closed.store(true);
    return answer;
}

}  // namespace

bool x_ask_yes_no(const std::string& title, const std::string& text) {
    return show_box(title, text, {{"Yes"}, {"No"}}, "yn") == 0;
}

void x_notify(const std::string& title, const std::string& text) {
    show_box(title, text, {{"OK"}}, "");
}

MessageBoxes x_message_boxes() { return {x_ask_yes_no, x_notify}; }

void set_owner_window(unsigned long window) { owner_window.store(window); }

bool take_box_closed() { return box_closed.exchange(false); }

}  // namespace rt::window
