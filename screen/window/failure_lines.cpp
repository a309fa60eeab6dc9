// failure_lines.cpp: the lines about the window system, each naming its cause.
#include "screen/window/failure_lines.h"

namespace rt::window {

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
    }
    return "quillendarmotive: " + why;
}

std::string trouble_message(WindowTrouble trouble, std::string_view display_name, std::string_view detail) {
    const std::string display = escaped(display_name);
    std::string why;
    switch (trouble) {
        case WindowTrouble::no_second_connection:
            why = "cannot open a second connection to the X display " + display +
                  ": playing on without Pause, Break and Shift+Tab, with Ctrl keys told apart only by the character "
                  "X makes of them (Ctrl+3 and Ctrl+[ give nothing, Ctrl+M is Ctrl+Enter), and noticing a window "
                  "destroyed by another program within a second";
            break;
        case WindowTrouble::x_error_passed_over:
            why = "passed over an X error on the display " + display + " (later ones silently): " + escaped(detail);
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
