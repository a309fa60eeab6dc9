// window_logic.cpp: key translation to PC key codes, full-screen states and
// the picture's place in the window.
#include "screen/window/window_logic.h"

#include <GL/freeglut.h>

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
    // share codes 8, 9 and 13 with Ctrl+H, Ctrl+I and Ctrl+M and win.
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

KeyResult key(std::uint8_t code, std::uint8_t scan) { return {KeyAction::key, code, scan}; }

}  // namespace

KeyResult translate_ordinary_key(unsigned char ch, bool alt) {
    if (alt && ch == 13) return {KeyAction::cycle_screen};
    // Delete is an extended key on the PC keyboard, as it is in the special
    // callback of other keyboard layouts.
    if (ch == 127) return key(0, SCAN_DELETE);
    const std::uint8_t scan = ch < scan_codes.size() ? scan_codes[ch] : 0;
    // With Alt held the PC keyboard gives no character, only the key's scan
    // code as an extended key.
    if (alt) return scan != 0 ? key(0, scan) : KeyResult{};
    return key(ch, scan);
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

ScreenState screen_for_method(int method) {
    switch (method) {
        case 0:
        case 2: return ScreenState::stretched;
        case 3: return ScreenState::square;
        default: return ScreenState::window;
    }
}

int method_for_screen(ScreenState state) {
    switch (state) {
        case ScreenState::stretched: return 0;
        case ScreenState::square: return 3;
        case ScreenState::window: break;
    }
    return 1;
}

ScreenState next_screen(ScreenState state) {
    switch (state) {
        case ScreenState::window: return ScreenState::stretched;
        case ScreenState::stretched: return ScreenState::square;
        case ScreenState::square: return ScreenState::window;
    }
    return ScreenState::window;
}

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

}  // namespace rt::window
