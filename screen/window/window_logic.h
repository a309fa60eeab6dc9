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

}  // namespace rt::window
