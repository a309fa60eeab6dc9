// window_logic.h: the decisions of the window layer that need no window: what
// a key press means, the full-screen states and where the picture goes.
#pragma once

#include <cstdint>

namespace rt::window {

enum class KeyAction {
    none,             // modifier keys and keys without a PC counterpart
    key,              // append (code, scan) to the key buffer
    close,            // Alt+F4
    cycle_screen,     // Alt+Enter
};

struct KeyResult {
    KeyAction action = KeyAction::none;
    std::uint8_t code = 0;
    std::uint8_t scan = 0;

    bool operator==(const KeyResult&) const = default;
};

// A key of the keyboard callback: its character (freeglut gives Ctrl+letter
// as the control code) and whether Alt was held.
KeyResult translate_ordinary_key(unsigned char key, bool alt);
// A key of the special callback (GLUT_KEY_*).
KeyResult translate_special_key(int key, bool alt);

enum class ScreenState {
    window,
    stretched,  // full screen, the picture stretched to the display
    square,     // full screen, square pixels: letterboxed to 320:200
};

// rt_set_fullscreen's method: 0 and 2 stretched, 3 square, anything else a window.
ScreenState screen_for_method(int method);
// The method of rt_set_fullscreen that asks for the state.
int method_for_screen(ScreenState state);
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

}  // namespace rt::window
