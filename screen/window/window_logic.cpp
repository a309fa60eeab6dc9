// window_logic.cpp: the picture's place in the window, OpenGL's largest
// window and the messages about the window system.
#include "screen/window/window_logic.h"

#include <string_view>

namespace rt::window {

Viewport viewport_for(ScreenState state, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    if (state != ScreenState::square) return {0, 0, width, height};
    // The largest 8:5 rectangle (320:200), centred.
    if (static_cast<long>(width) * 5 >= static_cast<long>(height) * 8) {
        const int w = static_cast<int>(static_cast<long>(height) * 8 / 5);
        return {(width - w) / 2, 0, w, height};
    }
    const int h = static_cast<int>(static_cast<long>(width) * 5 / 8);
    return {0, (height - h) / 2, width, h};
}

std::optional<Size> drawable_limit(long width, long height) {
    // X carries window sides in 16 bits.
    constexpr long LARGEST_X_SIDE = 65535;
    const bool sane = width >= GAME_WINDOW.width && height >= GAME_WINDOW.height && width <= LARGEST_X_SIDE &&
                      height <= LARGEST_X_SIDE;
    if (!sane) return std::nullopt;
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

std::string failure_message(WindowFailure failure, std::string_view display_name, std::string_view detail) {
    const std::string display = escaped(display_name);
    const std::string said = escaped(detail);
    std::string why;
    switch (failure) {
        case WindowFailure::no_display:
            why = "no X display: DISPLAY is not set";
            break;
        case WindowFailure::display_unreachable:
            why = "cannot open the X display " + display;
            break;
        case WindowFailure::no_glx:
            why = "the X display " + display + " has no OpenGL (GLX)";
            break;
        case WindowFailure::no_display_mode:
            why = "the X display " + display +
                  " offers no double-buffered OpenGL window with depth buffer and multisampling";
            break;
        case WindowFailure::window_not_made:
            why = "cannot make the OpenGL window on the X display " + display + ": " + said;
            break;
        case WindowFailure::connection_lost:
            why = "lost the connection to the X display " + display;
            break;
        case WindowFailure::window_destroyed:
            why = "the window on the X display " + display + " was destroyed by another program";
            break;
        case WindowFailure::window_too_large:
            why = "the window on the X display " + display + " was made larger than OpenGL can draw: " + said;
            break;
        case WindowFailure::gl_cannot_draw:
            why = "OpenGL on the X display " + display + " cannot draw the game: " + said;
            break;
        case WindowFailure::no_second_connection:
            why = "cannot open a second connection to the X display " + display +
                  ": playing on without Pause, Break, Shift+Tab and the PC's Ctrl keys (Ctrl types what X "
                  "makes of it), and a window destroyed by another program is noticed only at its next drawing";
            break;
        case WindowFailure::x_error_passed_over:
            why = "passed over an X error on the display " + display + " (later ones silently): " + said;
            break;
    }
    return "quillendarmotive: " + why;
}

std::string escaped(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (byte >= 0x20 && byte < 0x7F) {
                    out += c;
                } else {
                    out += "\\x";
                    out += HEX[byte >> 4];
                    out += HEX[byte & 15];
                }
        }
    }
    return out;
}

}  // namespace rt::window
