// window_logic.cpp: key translation to PC key codes, the picture's place in
// the window, OpenGL's largest window and the messages about the window
// system.
#include "screen/window/window_logic.h"

#include <GL/freeglut.h>
#include <X11/keysym.h>

#include <array>
#include <string_view>

namespace rt::window {

namespace {

// Scan codes of the PC keyboard (set 1) for the characters its main block
// types, plain and shifted; each row of keys starts at the code beside it.
constexpr std::array<std::uint8_t, 128> make_scan_codes() {
    std::array<std::uint8_t, 128> scan{};
    struct Row {
        std::string_view plain;
        std::string_view shifted;
        std::uint8_t first;
    };
    constexpr Row rows[] = {
        {"1234567890-=", "!@#$%^&*()_+", 0x02},
        {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
        {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
        {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
    };
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.plain.size(); ++i) {
            scan[static_cast<unsigned char>(row.plain[i])] = static_cast<std::uint8_t>(row.first + i);
            scan[static_cast<unsigned char>(row.shifted[i])] = static_cast<std::uint8_t>(row.first + i);
        }
    }
    // Ctrl+letter arrives as its control code; Backspace, Tab and Enter
    // share codes 8, 9 and 13 with Ctrl+H, Ctrl+I and Ctrl+M and win when
    // the key itself is not known.
    for (int letter = 'a'; letter <= 'z'; ++letter) scan[letter - 'a' + 1] = scan[letter];
    scan[8] = 0x0E;
    scan[9] = 0x0F;
    scan[13] = 0x1C;
    scan[27] = 0x01;
    scan[' '] = 0x39;
    return scan;
}

constexpr std::array<std::uint8_t, 128> scan_codes = make_scan_codes();

constexpr std::uint8_t SCAN_F4 = 0x3E;
constexpr std::uint8_t SCAN_DELETE = 0x53;
constexpr std::uint8_t SCAN_TAB = 0x0F;
constexpr std::uint8_t SCAN_CTRL_TAB = 0x94;

// The characters of Enter, Backspace and Tab, which are also Ctrl+M, Ctrl+H
// and Ctrl+I.
constexpr unsigned char ENTER = 13;
constexpr unsigned char BACKSPACE = 8;
constexpr unsigned char TAB = 9;

// What Ctrl with a digit or punctuation key types on the PC keyboard, by the
// key's own character; 0 is the extended key of the same scan code. The
// other digit and punctuation keys type nothing with Ctrl (X, unlike the PC,
// makes Ctrl+3 an Esc and Ctrl+1 a plain 1).
struct CtrlCharacter {
    unsigned char key;
    std::uint8_t code;
};
constexpr CtrlCharacter CTRL_CHARACTERS[] = {
    {'2', 0}, {'6', 30}, {'-', 31}, {'[', 27}, {']', 29}, {'\\', 28},
};

constexpr bool is_digit_or_punctuation(unsigned char c) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return c > ' ' && c < 127 && !letter;
}

KeyResult key(std::uint8_t code, std::uint8_t scan) { return {KeyAction::key, code, scan}; }

}  // namespace

KeyResult translate_ordinary_key(unsigned char ch, unsigned char key_char, Modifiers held) {
    if (held.alt && ch == 13) return {KeyAction::cycle_screen};
    // Delete is an extended key on the PC keyboard, as it is in the special
    // callback of other keyboard layouts. (Ctrl+8 gives 127 as well, but
    // comes with its key.)
    if (ch == 127 && key_char == 0) return key(0, SCAN_DELETE);
    // With Alt held the PC keyboard gives no character, only the key's scan
    // code as an extended key.
    if (held.alt) {
        const unsigned char k = key_char != 0 ? key_char : ch;
        const std::uint8_t scan = k < scan_codes.size() ? scan_codes[k] : 0;
        return scan != 0 ? key(0, scan) : KeyResult{};
    }
    if (held.ctrl && is_digit_or_punctuation(key_char)) {
        for (const CtrlCharacter& c : CTRL_CHARACTERS)
            if (c.key == key_char) return key(c.code, scan_codes[key_char]);
        return {};
    }
    // X gives Ctrl+Enter, Ctrl+Backspace and Ctrl+Tab as the keys alone; the
    // PC keyboard gives line feed, delete and an extended key.
    if (held.ctrl && key_char == ch) {
        if (ch == ENTER) return key(10, scan_codes[ENTER]);
        if (ch == BACKSPACE) return key(127, scan_codes[BACKSPACE]);
        if (ch == TAB) return key(0, SCAN_CTRL_TAB);
    }
    // A known key gives its own scan code: Ctrl+M is M, not Enter.
    const unsigned char k = key_char != 0 ? key_char : ch;
    return key(ch, k < scan_codes.size() ? scan_codes[k] : 0);
}

KeyResult translate_special_key(int glut_key, bool alt) {
    if (glut_key >= GLUT_KEY_F1 && glut_key <= GLUT_KEY_F10) {
        const auto scan = static_cast<std::uint8_t>(0x3B + glut_key - GLUT_KEY_F1);
        if (alt && scan == SCAN_F4) return {KeyAction::close};
        return key(0, scan);
    }
    switch (glut_key) {
        case GLUT_KEY_F11: return key(0, 0x85);
        case GLUT_KEY_F12: return key(0, 0x86);
        case GLUT_KEY_HOME: return key(0, 0x47);
        case GLUT_KEY_UP: return key(0, 0x48);
        case GLUT_KEY_PAGE_UP: return key(0, 0x49);
        case GLUT_KEY_LEFT: return key(0, 0x4B);
        case GLUT_KEY_RIGHT: return key(0, 0x4D);
        case GLUT_KEY_END: return key(0, 0x4F);
        case GLUT_KEY_DOWN: return key(0, 0x50);
        case GLUT_KEY_PAGE_DOWN: return key(0, 0x51);
        case GLUT_KEY_INSERT: return key(0, 0x52);
        case GLUT_KEY_DELETE: return key(0, SCAN_DELETE);
        // Shift, Ctrl, Alt, Super, Num Lock and the keypad's middle key are
        // no keys of their own.
        default: return {};
    }
}

int glut_key_of_keysym(unsigned long keysym) {
    if (keysym >= XK_F1 && keysym <= XK_F12) return GLUT_KEY_F1 + static_cast<int>(keysym - XK_F1);
    switch (keysym) {
        case XK_Left:
        case XK_KP_Left: return GLUT_KEY_LEFT;
        case XK_Up:
        case XK_KP_Up: return GLUT_KEY_UP;
        case XK_Right:
        case XK_KP_Right: return GLUT_KEY_RIGHT;
        case XK_Down:
        case XK_KP_Down: return GLUT_KEY_DOWN;
        case XK_Prior:
        case XK_KP_Prior: return GLUT_KEY_PAGE_UP;
        case XK_Next:
        case XK_KP_Next: return GLUT_KEY_PAGE_DOWN;
        case XK_Home:
        case XK_KP_Home: return GLUT_KEY_HOME;
        case XK_End:
        case XK_KP_End: return GLUT_KEY_END;
        case XK_Insert:
        case XK_KP_Insert: return GLUT_KEY_INSERT;
        case XK_KP_Delete: return GLUT_KEY_DELETE;
        default: return 0;
    }
}

unsigned char key_char_of_keysym(unsigned long keysym) {
    if (keysym < 0x80) return static_cast<unsigned char>(keysym);
    switch (keysym) {
        case XK_Return:
        case XK_KP_Enter: return ENTER;
        case XK_BackSpace: return BACKSPACE;
        case XK_Tab: return TAB;
        default: return 0;
    }
}

KeyResult translate_unreported_key(unsigned long keysym, Modifiers held) {
    // XLookupString makes Ctrl+Pause a Break.
    if (keysym == XK_Break || (keysym == XK_Pause && held.ctrl)) return {KeyAction::close};
    if (keysym == XK_Pause) return {KeyAction::pause};
    // Shift+Tab, which X calls ISO_Left_Tab and types no character for. With
    // Ctrl or Alt as well it is the PC's Ctrl+Tab or Alt+Tab.
    if (keysym == XK_ISO_Left_Tab) {
        if (held.alt) return translate_ordinary_key(TAB, TAB, held);
        if (held.ctrl) return key(0, SCAN_CTRL_TAB);
        return key(0, SCAN_TAB);
    }
    return {};
}

KeyResult translate_key_press(const PressedKey& press) {
    const KeyResult unreported = translate_unreported_key(press.keysym, press.held);
    if (unreported.action != KeyAction::none) return unreported;
    if (press.typed) return translate_ordinary_key(press.ch, key_char_of_keysym(press.own_keysym), press.held);
    return translate_special_key(glut_key_of_keysym(press.keysym), press.held.alt);
}

}  // namespace rt::window
