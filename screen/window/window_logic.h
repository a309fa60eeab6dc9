// window_logic.h: the decisions of the window layer that need no window: what
// a key press means, the full-screen states, where the picture goes and what
// to say when no window can be had.
#pragma once

#include <cstdint>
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

// The character a key types alone, from its first (unshifted) keysym: the
// keysym itself in the ASCII range, 13, 8 and 9 for Return, BackSpace and Tab
// (which X also makes of Ctrl+M, Ctrl+H and Ctrl+I), else 0.
unsigned char key_char_of_keysym(unsigned long keysym);

// A key press that reaches no freeglut callback, as the second X connection
// sees it: the keysym XLookupString gives and the modifiers held. Pause,
// Break and Shift+Tab; none for every other key.
KeyResult translate_unreported_key(unsigned long keysym, Modifiers held);

// Alt+Enter: window, full screen stretched, full screen square, window.
ScreenState next_screen(ScreenState state);

struct Viewport {
    int x = 0;  // from the left
    int y = 0;  // from the top
    int width = 0;
    int height = 0;

    bool operator==(const Viewport&) const = default;
};

// The part of a width x height window that shows the page.
Viewport viewport_for(ScreenState state, int width, int height);

// Why the game has no window, or no longer has one. The first four are
// checked at start, in this order, before freeglut is called.
enum class WindowFailure {
    no_display,             // DISPLAY is not set
    display_unreachable,    // the display cannot be opened
    no_glx,                 // the display has no GLX extension
    no_display_mode,        // no double-buffered window with depth buffer and multisampling
    window_not_made,        // freeglut gave up on the window or its context (detail: its words)
    connection_lost,        // the X server ended, or closed the game's connection
    window_destroyed,       // another client destroyed the window
    window_too_large,       // resized beyond what OpenGL draws (detail: the sizes)
};

// The one line on standard error (without its line end) for a failure on
// the named display. The name and the detail come from outside and are
// shown escaped.
std::string failure_message(WindowFailure failure, std::string_view display_name, std::string_view detail = {});

// Bytes outside printable ASCII as C escapes (\n, \t, \x1b), and the
// backslash doubled: a line on a terminal says only what it says.
std::string escaped(std::string_view text);

}  // namespace rt::window
