// pc_keyboard_test.cpp: what key presses give on the PC keyboard: every key
// of its table with each modifier, the keypad with Num Lock on and off, the
// keys outside the table, and freeglut's callbacks for a game without the
// keys' own connection.
#include "screen/window/pc_keyboard.h"

#include "screen/window/freeglut_keys.h"

// gtest.h before Xlib.h, whose macros (None, Bool) break it.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <X11/XF86keysym.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

namespace rt::window {

// How gtest shows an expected and a got result.
void PrintTo(const KeyResult& result, std::ostream* out) {
    switch (result.action) {
        case KeyAction::none: *out << "nothing"; return;
        case KeyAction::close: *out << "close"; return;
        case KeyAction::cycle_screen: *out << "cycle screen"; return;
        case KeyAction::pause: *out << "pause"; return;
        case KeyAction::key: break;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%02X,%02X", unsigned{result.code}, unsigned{result.scan});
    *out << text;
}

}  // namespace rt::window

namespace {

using rt::window::KeyAction;
using rt::window::KeyResult;
using rt::window::Modifiers;
using rt::window::PressedKey;

KeyResult key(int code, int scan) {
    return {KeyAction::key, static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(scan)};
}
KeyResult ext(int scan) { return key(0, scan); }
const KeyResult NOTHING{};
const KeyResult CLOSE{KeyAction::close};
const KeyResult CYCLE{KeyAction::cycle_screen};
const KeyResult PAUSE{KeyAction::pause};

std::string held_names(Modifiers held) {
    std::string names;
    if (held.shift) names += "Shift+";
    if (held.ctrl) names += "Ctrl+";
    if (held.alt) names += "Alt+";
    return names.empty() ? "no modifier" : names.substr(0, names.size() - 1);
}

std::string keysym_name(unsigned long keysym) {
    const char* name = XKeysymToString(keysym);
    return name != nullptr ? name : "keysym " + std::to_string(keysym);
}

std::string describe(const PressedKey& press) {
    return keysym_name(press.keysym) + " (own " + keysym_name(press.own_keysym) + ")" +
           (press.typed ? " typing " + std::to_string(press.ch) : " typing nothing") + " with " +
           held_names(press.held);
}

// What Xlib makes of a character with Ctrl held.
unsigned char with_ctrl(unsigned char c) {
    if ((c >= '@' && c < 127) || c == ' ') return c & 0x1F;
    if (c == '2') return 0;
    if (c >= '3' && c <= '7') return static_cast<unsigned char>(c - '3' + 27);
    if (c == '8') return 127;
    if (c == '/') return 31;
    return c;
}

// What X reports for a key of the US layout held with the modifiers, as
// XLookupString gives it.
PressedKey us_press(unsigned long own, Modifiers held) {
    PressedKey press{.keysym = own, .own_keysym = own, .held = held};
    if (own < 128) {
        constexpr std::string_view plain = "1234567890-=[]\\;',./`";
        constexpr std::string_view shifted = "!@#$%^&*()_+{}|:\"<>?~";
        auto c = static_cast<unsigned char>(own);
        if (held.shift && c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
        if (held.shift && plain.find(static_cast<char>(c)) != std::string_view::npos)
            c = static_cast<unsigned char>(shifted[plain.find(static_cast<char>(c))]);
        press.keysym = c;
        press.typed = true;
        press.ch = held.ctrl ? with_ctrl(c) : c;
        return press;
    }
    switch (own) {
        case XK_Escape: press.ch = 27; break;
        case XK_BackSpace: press.ch = 8; break;
        case XK_Return: press.ch = 13; break;
        case XK_Delete: press.ch = 127; break;
        case XK_Print:  // types nothing; Alt+PrtSc is SysRq
            if (held.alt) press.keysym = XK_Sys_Req;
            return press;
        case XK_Tab:
            if (held.shift) {
                press.keysym = XK_ISO_Left_Tab;
                return press;
            }
            press.ch = 9;
            break;
        default: return press;
    }
    press.typed = true;
    return press;
}

struct TableRow {
    unsigned long keysym;  // the key's own
    KeyResult plain;
    KeyResult shift;
    KeyResult ctrl;
    KeyResult alt;
};

TableRow letter(char c, int scan) {
    return {static_cast<unsigned long>(c), key(c, scan), key(c - 'a' + 'A', scan), key(c - 'a' + 1, scan),
            ext(scan)};
}

TEST(PcKeyboard, EveryKeyGivesWhatThePcGivesWithEachModifier) {
    const TableRow rows[] = {
        //                plain              Shift              Ctrl               Alt
        {XK_Escape, key(0x1B, 0x01), key(0x1B, 0x01), key(0x1B, 0x01), ext(0x01)},
        {'1', key('1', 0x02), key('!', 0x02), NOTHING, ext(0x78)},
        {'2', key('2', 0x03), key('@', 0x03), ext(0x03), ext(0x79)},
        {'3', key('3', 0x04), key('#', 0x04), NOTHING, ext(0x7A)},
        {'4', key('4', 0x05), key('$', 0x05), NOTHING, ext(0x7B)},
        {'5', key('5', 0x06), key('%', 0x06), NOTHING, ext(0x7C)},
        {'6', key('6', 0x07), key('^', 0x07), key(0x1E, 0x07), ext(0x7D)},
        {'7', key('7', 0x08), key('&', 0x08), NOTHING, ext(0x7E)},
        {'8', key('8', 0x09), key('*', 0x09), NOTHING, ext(0x7F)},
        {'9', key('9', 0x0A), key('(', 0x0A), NOTHING, ext(0x80)},
        {'0', key('0', 0x0B), key(')', 0x0B), NOTHING, ext(0x81)},
        {'-', key('-', 0x0C), key('_', 0x0C), key(0x1F, 0x0C), ext(0x82)},
        {'=', key('=', 0x0D), key('+', 0x0D), NOTHING, ext(0x83)},
        {XK_BackSpace, key(0x08, 0x0E), key(0x08, 0x0E), key(0x7F, 0x0E), ext(0x0E)},
        {XK_Tab, key(0x09, 0x0F), ext(0x0F), ext(0x94), ext(0xA5)},
        letter('q', 0x10), letter('w', 0x11), letter('e', 0x12), letter('r', 0x13), letter('t', 0x14),
        letter('y', 0x15), letter('u', 0x16), letter('i', 0x17), letter('o', 0x18), letter('p', 0x19),
        {'[', key('[', 0x1A), key('{', 0x1A), key(0x1B, 0x1A), ext(0x1A)},
        {']', key(']', 0x1B), key('}', 0x1B), key(0x1D, 0x1B), ext(0x1B)},
        {XK_Return, key(0x0D, 0x1C), key(0x0D, 0x1C), key(0x0A, 0x1C), CYCLE},
        letter('a', 0x1E), letter('s', 0x1F), letter('d', 0x20), letter('f', 0x21), letter('g', 0x22),
        letter('h', 0x23), letter('j', 0x24), letter('k', 0x25), letter('l', 0x26),
        {';', key(';', 0x27), key(':', 0x27), NOTHING, ext(0x27)},
        {'\'', key('\'', 0x28), key('"', 0x28), NOTHING, ext(0x28)},
        {'`', key('`', 0x29), key('~', 0x29), NOTHING, ext(0x29)},
        {'\\', key('\\', 0x2B), key('|', 0x2B), key(0x1C, 0x2B), ext(0x2B)},
        letter('z', 0x2C), letter('x', 0x2D), letter('c', 0x2E), letter('v', 0x2F), letter('b', 0x30),
        letter('n', 0x31), letter('m', 0x32),
        {',', key(',', 0x33), key('<', 0x33), NOTHING, ext(0x33)},
        {'.', key('.', 0x34), key('>', 0x34), NOTHING, ext(0x34)},
        {'/', key('/', 0x35), key('?', 0x35), NOTHING, ext(0x35)},
        {' ', key(0x20, 0x39), key(0x20, 0x39), key(0x20, 0x39), key(0x20, 0x39)},
        {XK_F1, ext(0x3B), ext(0x54), ext(0x5E), ext(0x68)},
        {XK_F2, ext(0x3C), ext(0x55), ext(0x5F), ext(0x69)},
        {XK_F3, ext(0x3D), ext(0x56), ext(0x60), ext(0x6A)},
        {XK_F4, ext(0x3E), ext(0x57), ext(0x61), CLOSE},
        {XK_F5, ext(0x3F), ext(0x58), ext(0x62), ext(0x6C)},
        {XK_F6, ext(0x40), ext(0x59), ext(0x63), ext(0x6D)},
        {XK_F7, ext(0x41), ext(0x5A), ext(0x64), ext(0x6E)},
        {XK_F8, ext(0x42), ext(0x5B), ext(0x65), ext(0x6F)},
        {XK_F9, ext(0x43), ext(0x5C), ext(0x66), ext(0x70)},
        {XK_F10, ext(0x44), ext(0x5D), ext(0x67), ext(0x71)},
        {XK_F11, ext(0x85), ext(0x87), ext(0x89), ext(0x8B)},
        {XK_F12, ext(0x86), ext(0x88), ext(0x8A), ext(0x8C)},
        {XK_Home, ext(0x47), ext(0x47), ext(0x77), ext(0x97)},
        {XK_Up, ext(0x48), ext(0x48), ext(0x8D), ext(0x98)},
        {XK_Prior, ext(0x49), ext(0x49), ext(0x84), ext(0x99)},
        {XK_Left, ext(0x4B), ext(0x4B), ext(0x73), ext(0x9B)},
        {XK_Right, ext(0x4D), ext(0x4D), ext(0x74), ext(0x9D)},
        {XK_End, ext(0x4F), ext(0x4F), ext(0x75), ext(0x9F)},
        {XK_Down, ext(0x50), ext(0x50), ext(0x91), ext(0xA0)},
        {XK_Next, ext(0x51), ext(0x51), ext(0x76), ext(0xA1)},
        {XK_Insert, ext(0x52), ext(0x52), ext(0x92), ext(0xA2)},
        {XK_Delete, ext(0x53), ext(0x53), ext(0x93), ext(0xA3)},
        {XK_Print, NOTHING, NOTHING, ext(0x72), NOTHING},
    };
    for (const TableRow& row : rows) {
        // Each column, and two modifiers at once, where Alt comes before
        // Ctrl and Ctrl before Shift.
        const struct {
            Modifiers held;
            const KeyResult& expected;
        } columns[] = {
            {{}, row.plain},
            {{.shift = true}, row.shift},
            {{.ctrl = true}, row.ctrl},
            {{.alt = true}, row.alt},
            {{.shift = true, .ctrl = true}, row.ctrl},
            {{.shift = true, .alt = true}, row.alt},
            {{.ctrl = true, .alt = true}, row.alt},
        };
        for (const auto& column : columns) {
            const PressedKey press = us_press(row.keysym, column.held);
            EXPECT_EQ(rt::window::translate_key_press(press), column.expected)
                << keysym_name(row.keysym) << " with " << held_names(column.held) << ": " << describe(press);
        }
    }
}

// A key of the keypad as the PC gives it. X names it by two keysyms, the
// navigation key at the first level (the key's own) and the digit at the
// second; the operators and Enter have one, which types at both.
struct KeypadRow {
    unsigned long navigation;
    unsigned long digit;
    unsigned char ch;     // what the digit types
    KeyResult typed;      // Num Lock on, or Shift with it off
    KeyResult navigated;  // Num Lock off, or Shift with it on
    KeyResult ctrl;
    KeyResult alt;
};

const KeypadRow KEYPAD[] = {
    // navigation, digit, ch: typed, navigated, Ctrl, Alt
    {XK_KP_Home, XK_KP_7, '7', key('7', 0x47), ext(0x47), ext(0x77), NOTHING},
    {XK_KP_Up, XK_KP_8, '8', key('8', 0x48), ext(0x48), ext(0x8D), NOTHING},
    {XK_KP_Prior, XK_KP_9, '9', key('9', 0x49), ext(0x49), ext(0x84), NOTHING},
    {XK_KP_Left, XK_KP_4, '4', key('4', 0x4B), ext(0x4B), ext(0x73), NOTHING},
    {XK_KP_Begin, XK_KP_5, '5', key('5', 0x4C), ext(0x4C), ext(0x8F), NOTHING},
    {XK_KP_Right, XK_KP_6, '6', key('6', 0x4D), ext(0x4D), ext(0x74), NOTHING},
    {XK_KP_End, XK_KP_1, '1', key('1', 0x4F), ext(0x4F), ext(0x75), NOTHING},
    {XK_KP_Down, XK_KP_2, '2', key('2', 0x50), ext(0x50), ext(0x91), NOTHING},
    {XK_KP_Next, XK_KP_3, '3', key('3', 0x51), ext(0x51), ext(0x76), NOTHING},
    {XK_KP_Insert, XK_KP_0, '0', key('0', 0x52), ext(0x52), ext(0x92), NOTHING},
    {XK_KP_Delete, XK_KP_Decimal, '.', key('.', 0x53), ext(0x53), ext(0x93), NOTHING},
    {XK_KP_Multiply, XK_KP_Multiply, '*', key('*', 0x37), key('*', 0x37), ext(0x96), ext(0x37)},
    {XK_KP_Subtract, XK_KP_Subtract, '-', key('-', 0x4A), key('-', 0x4A), ext(0x8E), ext(0x4A)},
    {XK_KP_Add, XK_KP_Add, '+', key('+', 0x4E), key('+', 0x4E), ext(0x90), ext(0x4E)},
    {XK_KP_Divide, XK_KP_Divide, '/', key('/', 0x35), key('/', 0x35), ext(0x95), ext(0xA4)},
    {XK_KP_Enter, XK_KP_Enter, 13, key(0x0D, 0x1C), key(0x0D, 0x1C), key(0x0A, 0x1C), CYCLE},
};

// What X reports for a keypad key: the second level, typing its character,
// when Num Lock or Shift but not both; else the first, typing nothing but
// for the keys with one keysym. With Ctrl the character becomes its control
// character.
PressedKey keypad_press(const KeypadRow& row, bool num_lock, Modifiers held) {
    const bool second = num_lock != held.shift;
    PressedKey press{.keysym = second ? row.digit : row.navigation, .own_keysym = row.navigation, .held = held};
    if (second || row.digit == row.navigation) {
        press.typed = true;
        press.ch = held.ctrl ? with_ctrl(row.ch) : row.ch;
    }
    return press;
}

// Num Lock and each modifier, and their combinations: Alt comes before
// Ctrl, Ctrl before the digit or the navigation key.
struct KeypadColumn {
    bool num_lock;
    Modifiers held;
    KeyResult KeypadRow::*expected;
};

const KeypadColumn KEYPAD_COLUMNS[] = {
    {true, {}, &KeypadRow::typed},
    {false, {}, &KeypadRow::navigated},
    {true, {.shift = true}, &KeypadRow::navigated},
    {false, {.shift = true}, &KeypadRow::typed},
    {true, {.ctrl = true}, &KeypadRow::ctrl},
    {false, {.ctrl = true}, &KeypadRow::ctrl},
    {true, {.shift = true, .ctrl = true}, &KeypadRow::ctrl},
    {false, {.shift = true, .ctrl = true}, &KeypadRow::ctrl},
    {true, {.alt = true}, &KeypadRow::alt},
    {false, {.alt = true}, &KeypadRow::alt},
    {true, {.shift = true, .alt = true}, &KeypadRow::alt},
    {false, {.shift = true, .alt = true}, &KeypadRow::alt},
    {true, {.ctrl = true, .alt = true}, &KeypadRow::alt},
    {false, {.ctrl = true, .alt = true}, &KeypadRow::alt},
    {true, {.shift = true, .ctrl = true, .alt = true}, &KeypadRow::alt},
    {false, {.shift = true, .ctrl = true, .alt = true}, &KeypadRow::alt},
};

std::string num_lock_name(bool num_lock) { return num_lock ? "Num Lock on" : "Num Lock off"; }

TEST(PcKeyboard, EveryKeypadKeyGivesWhatThePcGivesWithNumLockAndEachModifier) {
    for (const KeypadRow& row : KEYPAD) {
        for (const KeypadColumn& column : KEYPAD_COLUMNS) {
            const PressedKey press = keypad_press(row, column.num_lock, column.held);
            EXPECT_EQ(rt::window::translate_key_press(press), row.*column.expected)
                << keysym_name(row.navigation) << " with " << num_lock_name(column.num_lock) << " and "
                << held_names(column.held) << ": " << describe(press);
        }
    }
}

struct PressCase {
    std::string_view what;
    PressedKey press;
    KeyResult expected;
};

TEST(PcKeyboard, KeysOutsideTheTable) {
    const Modifiers shift{.shift = true};
    const Modifiers ctrl{.ctrl = true};
    const Modifiers alt{.alt = true};
    const Modifiers ctrl_alt{.ctrl = true, .alt = true};
    const PressCase cases[] = {
        {"Pause", {.keysym = XK_Pause, .own_keysym = XK_Pause}, PAUSE},
        {"Shift+Alt+Pause", {.keysym = XK_Pause, .own_keysym = XK_Pause, .held = {.shift = true, .alt = true}},
         PAUSE},
        {"Ctrl+Pause", {.keysym = XK_Pause, .own_keysym = XK_Pause, .held = ctrl}, CLOSE},
        {"Ctrl+Pause as X makes it", {.keysym = XK_Break, .own_keysym = XK_Pause, .held = ctrl}, CLOSE},
        {"Ctrl+Alt+Break", {.keysym = XK_Break, .own_keysym = XK_Pause, .held = ctrl_alt}, CLOSE},
        {"Break alone", {.keysym = XK_Break, .own_keysym = XK_Break}, CLOSE},

        {"Shift+Tab", {.keysym = XK_ISO_Left_Tab, .own_keysym = XK_Tab, .held = shift}, ext(0x0F)},
        {"Shift+Tab without ShiftMask", {.keysym = XK_ISO_Left_Tab, .own_keysym = XK_Tab}, ext(0x0F)},
        {"Ctrl+Shift+Tab", {.keysym = XK_ISO_Left_Tab, .own_keysym = XK_Tab, .held = ctrl}, ext(0x94)},
        {"Alt+Shift+Tab", {.keysym = XK_ISO_Left_Tab, .own_keysym = XK_Tab, .held = alt}, ext(0xA5)},

        // The keypad of other layouts and keyboards. Its '.' typing a
        // comma gives the comma; a keypad laid over a laptop's letters names
        // its keys by their digits alone.
        {"keypad . typing a comma",
         {.typed = true, .ch = ',', .keysym = XK_KP_Separator, .own_keysym = XK_KP_Delete}, key(',', 0x53)},
        {"keypad . typing a comma named as the main block's",
         {.typed = true, .ch = ',', .keysym = XK_comma, .own_keysym = XK_KP_Delete}, key(',', 0x53)},
        {"laptop keypad 3", {.typed = true, .ch = '3', .keysym = XK_KP_3, .own_keysym = XK_KP_3}, key('3', 0x51)},
        {"laptop keypad Ctrl+3 (X makes Esc)",
         {.typed = true, .ch = 27, .keysym = XK_KP_3, .own_keysym = XK_KP_3, .held = ctrl}, ext(0x76)},
        {"laptop keypad Ctrl+1", {.typed = true, .ch = '1', .keysym = XK_KP_1, .own_keysym = XK_KP_1, .held = ctrl},
         ext(0x75)},
        {"laptop keypad Alt+1", {.typed = true, .ch = '1', .keysym = XK_KP_1, .own_keysym = XK_KP_1, .held = alt},
         NOTHING},
        {"laptop keypad .", {.typed = true, .ch = '.', .keysym = XK_KP_Decimal, .own_keysym = XK_KP_Decimal},
         key('.', 0x53)},
        // Xvfb's keymap leaves the keypad's / as it is with Ctrl.
        {"keypad Ctrl+/ typing /",
         {.typed = true, .ch = '/', .keysym = XK_KP_Divide, .own_keysym = XK_KP_Divide, .held = ctrl}, ext(0x95)},
        // Keypad keys the PC lacks give the character they type, as other
        // keys unknown to it do.
        {"keypad =", {.typed = true, .ch = '=', .keysym = XK_KP_Equal, .own_keysym = XK_KP_Equal}, key('=', 0x0D)},
        {"keypad Ctrl+=", {.typed = true, .ch = '=', .keysym = XK_KP_Equal, .own_keysym = XK_KP_Equal, .held = ctrl},
         NOTHING},
        {"keypad Alt+=", {.typed = true, .ch = '=', .keysym = XK_KP_Equal, .own_keysym = XK_KP_Equal, .held = alt},
         ext(0x83)},
        {"keypad separator",
         {.typed = true, .ch = ',', .keysym = XK_KP_Separator, .own_keysym = XK_KP_Separator}, key(',', 0x33)},
        {"keypad Ctrl+separator",
         {.typed = true, .ch = ',', .keysym = XK_KP_Separator, .own_keysym = XK_KP_Separator, .held = ctrl},
         NOTHING},
        {"keypad Ctrl+space (X makes 0)",
         {.typed = true, .ch = 0, .keysym = XK_KP_Space, .own_keysym = XK_KP_Space, .held = ctrl}, ext(0x03)},
        {"keypad F1", {.keysym = XK_KP_F1, .own_keysym = XK_KP_F1}, NOTHING},

        {"Menu", {.keysym = XK_Menu, .own_keysym = XK_Menu}, NOTHING},
        {"Shift alone", {.keysym = XK_Shift_L, .own_keysym = XK_Shift_L, .held = shift}, NOTHING},
        {"Ctrl alone", {.keysym = XK_Control_R, .own_keysym = XK_Control_R}, NOTHING},
        {"Alt alone", {.keysym = XK_Alt_L, .own_keysym = XK_Alt_L}, NOTHING},
        {"AltGr alone", {.keysym = XK_ISO_Level3_Shift, .own_keysym = XK_ISO_Level3_Shift}, NOTHING},
        {"Super alone", {.keysym = XK_Super_L, .own_keysym = XK_Super_L}, NOTHING},
        {"Num Lock", {.keysym = XK_Num_Lock, .own_keysym = XK_Num_Lock}, NOTHING},
        {"Caps Lock", {.keysym = XK_Caps_Lock, .own_keysym = XK_Caps_Lock}, NOTHING},
        {"NoSymbol", {.keysym = NoSymbol, .own_keysym = NoSymbol}, NOTHING},

        // Characters the PC keyboard has no key for: scan code 0, and nothing
        // with Alt, which would give only the scan code.
        {"e acute", {.typed = true, .ch = 0xE9, .keysym = XK_eacute, .own_keysym = XK_eacute}, key(0xE9, 0)},
        {"Shift+e acute", {.typed = true, .ch = 0xC9, .keysym = XK_Eacute, .own_keysym = XK_eacute, .held = shift},
         key(0xC9, 0)},
        {"Ctrl+e acute", {.typed = true, .ch = 0xE9, .keysym = XK_eacute, .own_keysym = XK_eacute, .held = ctrl},
         key(0xE9, 0)},
        {"Alt+e acute", {.typed = true, .ch = 0xE9, .keysym = XK_eacute, .own_keysym = XK_eacute, .held = alt},
         NOTHING},
        {"German o umlaut", {.typed = true, .ch = 0xF6, .keysym = XK_odiaeresis, .own_keysym = XK_odiaeresis},
         key(0xF6, 0)},

        // Caps Lock is in the character X makes, not in the column.
        {"Caps Lock a", {.typed = true, .ch = 'A', .keysym = 'A', .own_keysym = 'a'}, key('A', 0x1E)},
        {"Caps Lock Shift+a", {.typed = true, .ch = 'a', .keysym = 'a', .own_keysym = 'a', .held = shift},
         key('a', 0x1E)},
        {"Caps Lock Ctrl+a", {.typed = true, .ch = 1, .keysym = 'A', .own_keysym = 'a', .held = ctrl}, key(1, 0x1E)},

        // Other layouts: the key's own keysym finds the US layout's key that
        // types it; AltGr chooses no column.
        {"German AltGr+q", {.typed = true, .ch = '@', .keysym = XK_at, .own_keysym = 'q'}, key('@', 0x10)},
        {"French Shift+&", {.typed = true, .ch = '1', .keysym = '1', .own_keysym = XK_ampersand, .held = shift},
         key('1', 0x08)},
        {"French Alt+&", {.typed = true, .ch = '&', .keysym = XK_ampersand, .own_keysym = XK_ampersand, .held = alt},
         ext(0x7E)},
        // ... and when that keysym is no character the US layout types, the
        // character X made finds it.
        {"Czech e caron", {.keysym = XK_ecaron, .own_keysym = XK_ecaron}, NOTHING},
        {"Czech Shift+e caron", {.typed = true, .ch = '2', .keysym = '2', .own_keysym = XK_ecaron, .held = shift},
         key('2', 0x03)},
        {"Czech Alt+Shift+e caron",
         {.typed = true, .ch = '2', .keysym = '2', .own_keysym = XK_ecaron, .held = {.shift = true, .alt = true}},
         ext(0x79)},
        {"Czech Ctrl+Shift+e caron (X makes 0)",
         {.typed = true, .ch = 0, .keysym = '2', .own_keysym = XK_ecaron, .held = {.shift = true, .ctrl = true}},
         ext(0x03)},
        {"Russian ef", {.keysym = XK_Cyrillic_ef, .own_keysym = XK_Cyrillic_ef}, NOTHING},
        // The key decides, not the keysym a layout gives it with modifiers.
        {"Ctrl+Alt+F1 as X names it", {.keysym = XF86XK_Switch_VT_1, .own_keysym = XK_F1, .held = ctrl_alt}, ext(0x68)},
    };
    for (const PressCase& c : cases) {
        EXPECT_EQ(rt::window::translate_key_press(c.press), c.expected) << c.what << ": " << describe(c.press);
    }
}

enum class Callback { keyboard, special };

struct GlutCase {
    Callback callback;
    int value;  // the keyboard callback's character or the special callback's GLUT_KEY_*
    Modifiers held;
    KeyResult expected;
};

KeyResult glut_result(Callback callback, int value, Modifiers held) {
    return callback == Callback::keyboard ? rt::window::freeglut_character(static_cast<unsigned char>(value), held)
                                          : rt::window::freeglut_special(value, held);
}

std::string glut_name(Callback callback, int value) {
    return (callback == Callback::keyboard ? "character " : "special key ") + std::to_string(value);
}

// Without the keys' own connection freeglut's keyboard callback knows only
// the character X made: a Ctrl key is the key of that character (Ctrl+M is
// Ctrl+Enter), but 27 with Ctrl, which Ctrl+3 and Ctrl + keypad 3 make as
// Ctrl+[ does, gives nothing.
TEST(PcKeyboard, FreeglutCallbacksFindTheirKeysByCharacterOrCode) {
    const Modifiers shift{.shift = true};
    const Modifiers ctrl{.ctrl = true};
    const Modifiers alt{.alt = true};
    const Modifiers ctrl_alt{.ctrl = true, .alt = true};
    constexpr Callback KEYBOARD = Callback::keyboard;
    constexpr Callback SPECIAL = Callback::special;
    const GlutCase cases[] = {
        {KEYBOARD, '1', {}, key('1', 0x02)},
        {KEYBOARD, '0', {}, key('0', 0x0B)},
        {KEYBOARD, '8', {}, key('8', 0x09)},
        {KEYBOARD, 'a', {}, key('a', 0x1E)},
        {KEYBOARD, 'A', {}, key('A', 0x1E)},  // Caps Lock
        {KEYBOARD, 'A', shift, key('A', 0x1E)},
        {KEYBOARD, 'h', {}, key('h', 0x23)},
        {KEYBOARD, '!', shift, key('!', 0x02)},
        {KEYBOARD, '?', shift, key('?', 0x35)},
        {KEYBOARD, ' ', {}, key(0x20, 0x39)},
        {KEYBOARD, 27, {}, key(0x1B, 0x01)},
        {KEYBOARD, 13, {}, key(0x0D, 0x1C)},
        {KEYBOARD, 8, {}, key(0x08, 0x0E)},
        {KEYBOARD, 9, {}, key(0x09, 0x0F)},
        {KEYBOARD, 127, {}, ext(0x53)},
        {KEYBOARD, 1, {}, key(0x01, 0x1E)},
        {KEYBOARD, 200, {}, key(200, 0)},
        {KEYBOARD, 0xE9, ctrl, key(0xE9, 0)},
        {KEYBOARD, '1', ctrl, NOTHING},
        {KEYBOARD, '=', ctrl, NOTHING},
        {KEYBOARD, 0, ctrl, ext(0x03)},           // Ctrl+2
        {KEYBOARD, 27, ctrl, NOTHING},            // Ctrl+3, Ctrl+[, Ctrl+Esc, or Ctrl + keypad 3
        {KEYBOARD, 27, ctrl_alt, NOTHING},
        {KEYBOARD, 28, ctrl, key(0x1C, 0x2B)},    // Ctrl+backslash, or Ctrl+4
        {KEYBOARD, 29, ctrl, key(0x1D, 0x1B)},    // Ctrl+], or Ctrl+5
        {KEYBOARD, 30, ctrl, key(0x1E, 0x07)},    // Ctrl+6
        {KEYBOARD, 31, ctrl, key(0x1F, 0x0C)},    // Ctrl+-, or Ctrl+7
        {KEYBOARD, 1, ctrl, key(0x01, 0x1E)},     // Ctrl+a
        {KEYBOARD, 13, ctrl, key(0x0A, 0x1C)},    // Ctrl+Enter, or Ctrl+m
        {KEYBOARD, 8, ctrl, key(0x7F, 0x0E)},     // Ctrl+Backspace, or Ctrl+h
        {KEYBOARD, 9, ctrl, ext(0x94)},           // Ctrl+Tab, or Ctrl+i
        {KEYBOARD, 127, ctrl, ext(0x93)},         // Ctrl+Del, or Ctrl+8
        {KEYBOARD, '1', alt, ext(0x78)},
        {KEYBOARD, 'x', alt, ext(0x2D)},
        {KEYBOARD, '[', alt, ext(0x1A)},
        {KEYBOARD, 27, alt, ext(0x01)},
        {KEYBOARD, ' ', alt, key(0x20, 0x39)},
        {KEYBOARD, 13, alt, CYCLE},
        {KEYBOARD, 200, alt, NOTHING},
        // The keypad's characters with Ctrl or Alt (Num Lock on) are the main
        // block's; 0, 28 to 31, 127 and 13 are above.
        {KEYBOARD, '9', ctrl, NOTHING},
        {KEYBOARD, '0', ctrl, NOTHING},
        {KEYBOARD, '.', ctrl, NOTHING},
        {KEYBOARD, '*', ctrl, NOTHING},
        {KEYBOARD, '-', ctrl, key(0x1F, 0x0C)},
        {KEYBOARD, '+', ctrl, NOTHING},
        {KEYBOARD, '/', ctrl, NOTHING},
        {KEYBOARD, '9', alt, ext(0x80)},
        {KEYBOARD, '0', alt, ext(0x81)},
        {KEYBOARD, '.', alt, ext(0x34)},
        {KEYBOARD, '*', alt, ext(0x7F)},
        {KEYBOARD, '-', alt, ext(0x82)},
        {KEYBOARD, '+', alt, ext(0x83)},
        {KEYBOARD, '/', alt, ext(0x35)},

        {SPECIAL, GLUT_KEY_F1, {}, ext(0x3B)},
        {SPECIAL, GLUT_KEY_F2, shift, ext(0x55)},
        {SPECIAL, GLUT_KEY_F3, ctrl, ext(0x60)},
        {SPECIAL, GLUT_KEY_F4, {}, ext(0x3E)},
        {SPECIAL, GLUT_KEY_F4, alt, CLOSE},
        {SPECIAL, GLUT_KEY_F5, alt, ext(0x6C)},
        {SPECIAL, GLUT_KEY_F6, {}, ext(0x40)},
        {SPECIAL, GLUT_KEY_F7, shift, ext(0x5A)},
        {SPECIAL, GLUT_KEY_F8, ctrl, ext(0x65)},
        {SPECIAL, GLUT_KEY_F9, alt, ext(0x70)},
        {SPECIAL, GLUT_KEY_F10, {}, ext(0x44)},
        {SPECIAL, GLUT_KEY_F11, shift, ext(0x87)},
        {SPECIAL, GLUT_KEY_F12, ctrl, ext(0x8A)},
        {SPECIAL, GLUT_KEY_HOME, {}, ext(0x47)},
        {SPECIAL, GLUT_KEY_UP, ctrl, ext(0x8D)},
        {SPECIAL, GLUT_KEY_PAGE_UP, alt, ext(0x99)},
        {SPECIAL, GLUT_KEY_LEFT, shift, ext(0x4B)},
        {SPECIAL, GLUT_KEY_RIGHT, ctrl, ext(0x74)},
        {SPECIAL, GLUT_KEY_END, {}, ext(0x4F)},
        {SPECIAL, GLUT_KEY_DOWN, alt, ext(0xA0)},
        {SPECIAL, GLUT_KEY_PAGE_DOWN, ctrl, ext(0x76)},
        {SPECIAL, GLUT_KEY_INSERT, {}, ext(0x52)},
        // Grey Delete comes as the character 127: this is the keypad's.
        {SPECIAL, GLUT_KEY_DELETE, {}, ext(0x53)},
        {SPECIAL, GLUT_KEY_DELETE, ctrl, ext(0x93)},
        {SPECIAL, GLUT_KEY_DELETE, alt, NOTHING},
        {SPECIAL, GLUT_KEY_BEGIN, {}, ext(0x4C)},
        {SPECIAL, GLUT_KEY_BEGIN, shift, ext(0x4C)},
        {SPECIAL, GLUT_KEY_BEGIN, ctrl, ext(0x8F)},
        {SPECIAL, GLUT_KEY_BEGIN, alt, NOTHING},
        {SPECIAL, GLUT_KEY_SHIFT_L, shift, NOTHING},
        {SPECIAL, GLUT_KEY_SHIFT_R, shift, NOTHING},
        {SPECIAL, GLUT_KEY_CTRL_L, ctrl, NOTHING},
        {SPECIAL, GLUT_KEY_CTRL_R, ctrl, NOTHING},
        {SPECIAL, GLUT_KEY_ALT_L, alt, NOTHING},
        {SPECIAL, GLUT_KEY_ALT_R, alt, NOTHING},
        {SPECIAL, GLUT_KEY_SUPER_L, {}, NOTHING},
        {SPECIAL, GLUT_KEY_NUM_LOCK, {}, NOTHING},
        {SPECIAL, 0, {}, NOTHING},
        {SPECIAL, 0x1234, {}, NOTHING},
    };
    for (const GlutCase& c : cases) {
        EXPECT_EQ(glut_result(c.callback, c.value, c.held), c.expected)
            << glut_name(c.callback, c.value) << " with " << held_names(c.held);
    }
}

// What freeglut makes of a keypad key pressed as X reports it: the
// character X typed for the keyboard callback, else the code of its special
// callback.
int glut_special_key(unsigned long keysym) {
    switch (keysym) {
        case XK_KP_Home: return GLUT_KEY_HOME;
        case XK_KP_Up: return GLUT_KEY_UP;
        case XK_KP_Prior: return GLUT_KEY_PAGE_UP;
        case XK_KP_Left: return GLUT_KEY_LEFT;
        case XK_KP_Begin: return GLUT_KEY_BEGIN;
        case XK_KP_Right: return GLUT_KEY_RIGHT;
        case XK_KP_End: return GLUT_KEY_END;
        case XK_KP_Down: return GLUT_KEY_DOWN;
        case XK_KP_Next: return GLUT_KEY_PAGE_DOWN;
        case XK_KP_Insert: return GLUT_KEY_INSERT;
        case XK_KP_Delete: return GLUT_KEY_DELETE;
        default: return 0;
    }
}

bool ends_or_chooses(const KeyResult& result) {
    return result.action == KeyAction::key &&
           (result.code == 27 || result.code == 13 || (result.code >= '0' && result.code <= '9'));
}

// freeglut tells keys apart less well than the PC, but no keypad chord may
// become an Esc, an Enter or a digit that the PC does not give: the game
// would end, show the solution or take a choice the player never made.
TEST(PcKeyboard, FreeglutCallbacksNeverTurnAKeypadChordIntoEscEnterOrADigit) {
    for (const KeypadRow& row : KEYPAD) {
        for (const KeypadColumn& column : KEYPAD_COLUMNS) {
            const PressedKey press = keypad_press(row, column.num_lock, column.held);
            const Callback callback = press.typed ? Callback::keyboard : Callback::special;
            const int value = press.typed ? press.ch : glut_special_key(press.keysym);
            const KeyResult got = glut_result(callback, value, column.held);
            const KeyResult& pc = row.*column.expected;
            if (ends_or_chooses(got)) {
                EXPECT_TRUE(pc.action == KeyAction::key && pc.code == got.code)
                    << keysym_name(row.navigation) << " with " << num_lock_name(column.num_lock) << " and "
                    << held_names(column.held) << ", " << glut_name(callback, value) << ": got "
                    << testing::PrintToString(got) << ", the PC gives " << testing::PrintToString(pc);
            }
        }
    }
}

}  // namespace
