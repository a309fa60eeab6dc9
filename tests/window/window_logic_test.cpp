// window_logic_test.cpp: what key presses become, the full-screen states, the
// picture's place and the start-up failure messages, without a window.
#include "screen/window/window_logic.h"

#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>


namespace {

using rt::window::KeyAction;
using rt::window::KeyResult;
using rt::window::Modifiers;

KeyResult key(int code, int scan) {
    return {KeyAction::key, static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(scan)};
}

struct OrdinaryCase {
    unsigned char ch;
    bool alt;
    KeyResult expected;
};

TEST(WindowKeys, OrdinaryKeysCarryTheirCharacterAndScanCode) {
    const OrdinaryCase cases[] = {
        {'1', false, key('1', 0x02)},    {'0', false, key('0', 0x0B)},  {'a', false, key('a', 0x1E)},
        {'A', false, key('A', 0x1E)},    {'h', false, key('h', 0x23)},  {'H', false, key('H', 0x23)},
        {'8', false, key('8', 0x09)},    {27, false, key(27, 0x01)},    {13, false, key(13, 0x1C)},
        {' ', false, key(' ', 0x39)},    {8, false, key(8, 0x0E)},      {9, false, key(9, 0x0F)},
        {1, false, key(1, 0x1E)},        {'?', false, key('?', 0x35)},  {200, false, key(200, 0)},
        // Delete is the extended key 0x53, like the special callback's Delete.
        {127, false, key(0, 0x53)},
        // Alt+Enter switches screens and never reaches the program.
        {13, true, {KeyAction::cycle_screen}},
        // Other keys with Alt give no character, only the extended scan code.
        {'x', true, key(0, 0x2D)},       {'1', true, key(0, 0x02)},     {200, true, {}},
    };
    for (const OrdinaryCase& c : cases) {
        EXPECT_EQ(rt::window::translate_ordinary_key(c.ch, 0, Modifiers{.alt = c.alt}), c.expected)
            << "character " << int{c.ch} << (c.alt ? " with Alt" : "");
    }
}

struct CtrlCase {
    unsigned char ch;        // what X makes of the key with Ctrl
    unsigned char key_char;  // the key itself; 0: not known
    KeyResult expected;      // what the PC keyboard gives
};

TEST(WindowKeys, CtrlKeysTypeWhatThePcKeyboardTypes) {
    const CtrlCase cases[] = {
        // The digit row: only 2 and 6 give anything, and never an Esc.
        {'1', '1', {}},              {0, '2', key(0, 0x03)},     {27, '3', {}},
        {28, '4', {}},               {29, '5', {}},              {30, '6', key(30, 0x07)},
        {31, '7', {}},               {127, '8', {}},             {'9', '9', {}},
        {'0', '0', {}},
        // Punctuation: the control codes of the PC, the rest nothing.
        {31, '-', key(31, 0x0C)},    {27, '[', key(27, 0x1A)},   {29, ']', key(29, 0x1B)},
        {28, '\\', key(28, 0x2B)},   {'=', '=', {}},             {31, '/', {}},
        {';', ';', {}},              {'`', '`', {}},
        // With Shift too, the key decides: Ctrl+@ is Ctrl+2, Ctrl+^ Ctrl+6.
        {0, '2', key(0, 0x03)},      {30, '6', key(30, 0x07)},
        // Enter, Backspace and Tab with Ctrl, which X gives as the keys alone
        // (Ctrl+Shift the same).
        {13, 13, key(10, 0x1C)},     {8, 8, key(127, 0x0E)},     {9, 9, key(0, 0x94)},
        // Ctrl+M, Ctrl+H and Ctrl+I look the same from X, but are letters:
        // their control codes with the letter's scan code.
        {13, 'm', key(13, 0x32)},    {8, 'h', key(8, 0x23)},     {9, 'i', key(9, 0x17)},
        {1, 'a', key(1, 0x1E)},
        // Keys that could not be told (no second connection) keep what X
        // gives; Delete is the extended key.
        {13, 0, key(13, 0x1C)},      {8, 0, key(8, 0x0E)},       {9, 0, key(9, 0x0F)},
        {127, 0, key(0, 0x53)},      {27, 0, key(27, 0x01)},
    };
    for (const CtrlCase& c : cases) {
        EXPECT_EQ(rt::window::translate_ordinary_key(c.ch, c.key_char, Modifiers{.ctrl = true}), c.expected)
            << "Ctrl with key " << int{c.key_char} << " '" << c.key_char << "' (X gives " << int{c.ch} << ")";
    }
    // Alt wins over Ctrl: the key's scan code, extended.
    EXPECT_EQ(rt::window::translate_ordinary_key(27, '3', Modifiers{.alt = true, .ctrl = true}), key(0, 0x04));
}

TEST(WindowKeys, KeysOwnCharacterComesFromItsUnshiftedKeysym) {
    const struct {
        unsigned long keysym;
        unsigned char expected;
    } cases[] = {
        {'3', '3'}, {'[', '['}, {'m', 'm'}, {XK_Return, 13}, {XK_KP_Enter, 13}, {XK_BackSpace, 8},
        {XK_Tab, 9}, {XK_Escape, 0}, {XK_F1, 0}, {XK_Delete, 0}, {XK_eacute, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::window::key_char_of_keysym(c.keysym), c.expected) << "keysym 0x" << std::hex << c.keysym;
    }
}

struct UnreportedCase {
    unsigned long keysym;  // as XLookupString gives it
    Modifiers held;
    KeyResult expected;
};

TEST(WindowKeys, KeysFreeglutNeverReportsComeFromTheSecondConnection) {
    const UnreportedCase cases[] = {
        {XK_Pause, {}, {KeyAction::pause}},
        {XK_Pause, {.ctrl = true}, {KeyAction::close}},
        {XK_Break, {.ctrl = true}, {KeyAction::close}},
        // Shift+Tab is the extended key of Tab's scan code; with Ctrl it is
        // Ctrl+Tab, with Alt Alt+Tab.
        {XK_ISO_Left_Tab, {}, key(0, 0x0F)},
        {XK_ISO_Left_Tab, {.ctrl = true}, key(0, 0x94)},
        {XK_ISO_Left_Tab, {.alt = true}, key(0, 0x0F)},
        // freeglut reports these itself.
        {XK_Tab, {}, {}}, {'a', {}, {}}, {XK_Return, {.ctrl = true}, {}}, {XK_F1, {}, {}},
    };
    for (const UnreportedCase& c : cases) {
        EXPECT_EQ(rt::window::translate_unreported_key(c.keysym, c.held), c.expected)
            << "keysym 0x" << std::hex << c.keysym << (c.held.ctrl ? " with Ctrl" : "") << (c.held.alt ? " with Alt" : "");
    }
}

struct PressCase {
    rt::window::PressedKey press;
    KeyResult expected;
};

// Every key press comes from one X connection: the keys of both freeglut
// callbacks and those no callback reports, told apart by what X makes of
// them.
TEST(WindowKeys, EveryKeyPressIsTranslatedFromWhatXReports) {
    using rt::window::PressedKey;
    const PressCase cases[] = {
        // Typed keys: their character, and the key's own scan code.
        {PressedKey{.typed = true, .ch = '2', .keysym = '2', .own_keysym = '2'}, key('2', 0x03)},
        {PressedKey{.typed = true, .ch = 'H', .keysym = 'H', .own_keysym = 'h'}, key('H', 0x23)},
        {PressedKey{.typed = true, .ch = 27, .keysym = XK_Escape, .own_keysym = XK_Escape}, key(27, 0x01)},
        {PressedKey{.typed = true, .ch = 13, .keysym = XK_Return, .own_keysym = XK_Return}, key(13, 0x1C)},
        {PressedKey{.typed = true, .ch = 127, .keysym = XK_Delete, .own_keysym = XK_Delete}, key(0, 0x53)},
        // The keypad's digits with Num Lock: the digit, from the digit row.
        {PressedKey{.typed = true, .ch = '1', .keysym = XK_KP_1, .own_keysym = XK_KP_End}, key('1', 0x02)},
        // Ctrl: X's Esc for Ctrl+3 is nothing; Ctrl+[ is the PC's Esc.
        {PressedKey{.typed = true, .ch = 27, .keysym = '3', .own_keysym = '3', .held = {.ctrl = true}}, {}},
        {PressedKey{.typed = true, .ch = 27, .keysym = '[', .own_keysym = '[', .held = {.ctrl = true}},
         key(27, 0x1A)},
        {PressedKey{.typed = true, .ch = 13, .keysym = XK_Return, .own_keysym = XK_Return, .held = {.ctrl = true}},
         key(10, 0x1C)},
        {PressedKey{.typed = true, .ch = 13, .keysym = XK_Return, .own_keysym = XK_Return, .held = {.alt = true}},
         {KeyAction::cycle_screen}},
        // Keys that type nothing: the special keys, the keypad's as well.
        {PressedKey{.keysym = XK_F1, .own_keysym = XK_F1}, key(0, 0x3B)},
        {PressedKey{.keysym = XK_F12, .own_keysym = XK_F12}, key(0, 0x86)},
        {PressedKey{.keysym = XK_F4, .own_keysym = XK_F4, .held = {.alt = true}}, {KeyAction::close}},
        {PressedKey{.keysym = XK_Left, .own_keysym = XK_Left}, key(0, 0x4B)},
        {PressedKey{.keysym = XK_KP_Prior, .own_keysym = XK_KP_Prior}, key(0, 0x49)},
        {PressedKey{.keysym = XK_KP_Delete, .own_keysym = XK_KP_Delete}, key(0, 0x53)},
        {PressedKey{.keysym = XK_KP_Insert, .own_keysym = XK_KP_Insert}, key(0, 0x52)},
        // ... and those freeglut never reports.
        {PressedKey{.keysym = XK_Pause, .own_keysym = XK_Pause}, {KeyAction::pause}},
        {PressedKey{.keysym = XK_Break, .own_keysym = XK_Pause, .held = {.ctrl = true}}, {KeyAction::close}},
        {PressedKey{.keysym = XK_ISO_Left_Tab, .own_keysym = XK_Tab}, key(0, 0x0F)},
        // Modifiers, Num Lock and the keypad's middle are no keys.
        {PressedKey{.keysym = XK_Shift_L, .own_keysym = XK_Shift_L}, {}},
        {PressedKey{.keysym = XK_Control_R, .own_keysym = XK_Control_R}, {}},
        {PressedKey{.keysym = XK_Num_Lock, .own_keysym = XK_Num_Lock}, {}},
        {PressedKey{.keysym = XK_KP_Begin, .own_keysym = XK_KP_Begin}, {}},
        {PressedKey{.keysym = 0, .own_keysym = 0}, {}},  // NoSymbol
    };
    for (const PressCase& c : cases) {
        EXPECT_EQ(rt::window::translate_key_press(c.press), c.expected)
            << "keysym 0x" << std::hex << c.press.keysym << (c.press.typed ? " typing " : " typing nothing ")
            << std::dec << int{c.press.ch} << (c.press.held.ctrl ? " with Ctrl" : "")
            << (c.press.held.alt ? " with Alt" : "");
    }
}

struct SpecialCase {
    int glut_key;
    bool alt;
    KeyResult expected;
};

TEST(WindowKeys, SpecialKeysAreExtendedOrIgnored) {
    const SpecialCase cases[] = {
        {GLUT_KEY_F1, false, key(0, 0x3B)},      {GLUT_KEY_F4, false, key(0, 0x3E)},
        {GLUT_KEY_F10, false, key(0, 0x44)},     {GLUT_KEY_F11, false, key(0, 0x85)},
        {GLUT_KEY_F12, false, key(0, 0x86)},     {GLUT_KEY_HOME, false, key(0, 0x47)},
        {GLUT_KEY_UP, false, key(0, 0x48)},      {GLUT_KEY_PAGE_UP, false, key(0, 0x49)},
        {GLUT_KEY_LEFT, false, key(0, 0x4B)},    {GLUT_KEY_RIGHT, false, key(0, 0x4D)},
        {GLUT_KEY_END, false, key(0, 0x4F)},     {GLUT_KEY_DOWN, false, key(0, 0x50)},
        {GLUT_KEY_PAGE_DOWN, false, key(0, 0x51)}, {GLUT_KEY_INSERT, false, key(0, 0x52)},
        {GLUT_KEY_DELETE, false, key(0, 0x53)},
        {GLUT_KEY_F4, true, {KeyAction::close}}, {GLUT_KEY_F5, true, key(0, 0x3F)},
        // Modifier keys alone are no keys.
        {GLUT_KEY_SHIFT_L, false, {}},           {GLUT_KEY_SHIFT_R, false, {}},
        {GLUT_KEY_CTRL_L, false, {}},            {GLUT_KEY_CTRL_R, false, {}},
        {GLUT_KEY_ALT_L, false, {}},             {GLUT_KEY_ALT_R, true, {}},
        {GLUT_KEY_SUPER_L, false, {}},           {GLUT_KEY_NUM_LOCK, false, {}},
        {GLUT_KEY_BEGIN, false, {}},             {0x1234, false, {}},
    };
    for (const SpecialCase& c : cases) {
        EXPECT_EQ(rt::window::translate_special_key(c.glut_key, c.alt), c.expected)
            << "special key " << c.glut_key << (c.alt ? " with Alt" : "");
    }
}

}  // namespace
