// window_logic.h: the decisions of the window layer that need no window: what
// a key press means, where the picture goes, how large a window OpenGL draws
// and what the game says when the window system fails it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screen/runtime_control.h"

namespace rt::window {

enum class KeyAction {
    none,             // modifier keys and keys without a PC counterpart
    key,              // append (code, scan) to the key buffer
    close,            // Alt+F4, Break
    cycle_screen,     // Alt+Enter
    pause,            // Pause: the program waits for the next key
};

struct KeyResult {
    KeyAction action = KeyAction::none;
    std::uint8_t code = 0;
    std::uint8_t scan = 0;

    bool operator==(const KeyResult&) const = default;
};

struct Modifiers {
    bool alt = false;
    bool ctrl = false;
};

// A key of the keyboard callback: its character as X makes it (Ctrl+letter
// its control code, but also Ctrl+3 Esc and Ctrl+1 a plain 1), the key
// itself as the character it types alone ('3', '['; 0 when it cannot be
// told), and the modifiers held.
KeyResult translate_ordinary_key(unsigned char ch, unsigned char key_char, Modifiers held);
// A key of the special callback (GLUT_KEY_*).
KeyResult translate_special_key(int key, bool alt);

// The special callback's key for a keysym that types no character, as
// freeglut maps it (keypad keys as their twins); 0 for keysyms it passes
// over.
int glut_key_of_keysym(unsigned long keysym);

// The character a key types alone, from its first (unshifted) keysym: the
// keysym itself in the ASCII range, 13, 8 and 9 for Return, BackSpace and Tab
// (which X also makes of Ctrl+M, Ctrl+H and Ctrl+I), else 0.
unsigned char key_char_of_keysym(unsigned long keysym);

// A key press that reaches no freeglut callback: the keysym XLookupString
// gives and the modifiers held. Pause, Break and Shift+Tab; none for every
// other key.
KeyResult translate_unreported_key(unsigned long keysym, Modifiers held);

// A key press as X reports it, read straight from the connection.
struct PressedKey {
    bool typed = false;            // XLookupString made a character of it
    unsigned char ch = 0;          // that character
    unsigned long keysym = 0;      // the keysym XLookupString gives
    unsigned long own_keysym = 0;  // the key's first, unshifted keysym
    Modifiers held{};
};

// What any key press means, as the PC keyboard would give it: the keys of
// both freeglut callbacks and those no callback reports.
KeyResult translate_key_press(const PressedKey& press);

struct Viewport {
    int x = 0;  // from the left
    int y = 0;  // from the top
    int width = 0;
    int height = 0;

    bool operator==(const Viewport&) const = default;
};

// The part of a width x height window that shows the page.
Viewport viewport_for(ScreenState state, int width, int height);

struct Size {
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
};

// The window the game makes: the page at twice its size.
inline constexpr Size GAME_WINDOW{2 * PAGE_WIDTH, 2 * PAGE_HEIGHT};

// The largest window OpenGL draws, from its GL_MAX_VIEWPORT_DIMS answer;
// none when the answer cannot be one (not positive, smaller than the game's
// own window, larger than any X window), as some indirect OpenGL gives.
std::optional<Size> drawable_limit(long width, long height);

// What goes wrong with the window system: why the game has no window, or no
// longer has one, and the two troubles it plays on after (the last two). The
// first four are checked at start, in this order, before freeglut is
// called.
enum class WindowFailure {
    no_display,             // DISPLAY is not set
    display_unreachable,    // the display cannot be opened
    no_glx,                 // the display has no GLX extension
    no_display_mode,        // no double-buffered window with depth buffer and multisampling
    window_not_made,        // freeglut gave up on the window or its context (detail: its words)
    connection_lost,        // the X server ended, or closed the game's connection
    window_destroyed,       // another client destroyed the window
    window_too_large,       // resized beyond what OpenGL draws (detail: the sizes)
    gl_cannot_draw,         // OpenGL does not keep the state it is given (detail: what it kept)
    no_second_connection,   // the keys' own connection cannot be opened
    x_error_passed_over,    // a protocol error the game survives (detail: what failed)
};

// The one line on standard error (without its line end) for a failure on
// the named display. The name and the detail come from outside and are
// shown escaped.
std::string failure_message(WindowFailure failure, std::string_view display_name, std::string_view detail = {});

// Bytes outside printable ASCII as C escapes (\n, \t, \x1b), and the
// backslash doubled: a line on a terminal says only what it says.
std::string escaped(std::string_view text);

}  // namespace rt::window
