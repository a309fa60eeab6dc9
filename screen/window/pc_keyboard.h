// pc_keyboard.h: what a key press of the X keyboard gives on the emulated PC
// keyboard: a character code and scan code for the key buffer, or one of the
// few keys the window itself acts on.
#pragma once

#include <cstdint>

namespace rt::window {

enum class KeyAction {
    none,             // modifier keys and keys without a PC counterpart
    key,              // append (code, scan) to the key buffer
    close,            // Alt+F4, Ctrl+Break
    cycle_screen,     // Alt+Enter
    pause,            // Pause: the program waits for the next key
};

struct KeyResult {
    KeyAction action = KeyAction::none;
    std::uint8_t code = 0;  // 0: an extended key, told by its scan code
    std::uint8_t scan = 0;

    bool operator==(const KeyResult&) const = default;
};

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// A key press as X reports it.
struct PressedKey {
    bool typed = false;            // XLookupString made a character of it
    unsigned char ch = 0;          // that character
    unsigned long keysym = 0;      // the keysym XLookupString gives
    unsigned long own_keysym = 0;  // the key's first, unshifted keysym: XLookupKeysym(event, 0)
    Modifiers held{};              // ShiftMask, ControlMask, Mod1Mask
};

// A key press of which X tells the key, its own keysym.
KeyResult translate_key_press(const PressedKey& press);

// A character X made, when the key that made it is not known: it is taken
// for the US layout's key that types it, or makes it with Ctrl.
KeyResult translate_character(unsigned char ch, Modifiers held);

}  // namespace rt::window
