// pc_keyboard.cpp: the PC keyboard as one table of keys by modifier, and the
// ways a key press as X reports it, or a character alone, finds its row in it.
//
// A key press is looked up in two steps: first its row (the PC key it is),
// from the key's own unshifted keysym where X tells it, else from the
// character X made; then the column the modifiers choose, in the PC's order
// of precedence: Alt, else Ctrl, else Shift (on the keypad, whether X typed
// a character stands for Shift: see KEYS). Caps Lock chooses no column: the
// character X made already carries it, and character cells give that
// character, so other layouts type what they type.
#include "screen/window/pc_keyboard.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include <array>
#include <optional>
#include <string_view>

namespace rt::window {

namespace {

enum class CellKind {
    nothing,       // the PC gives nothing for this key with these modifiers
    key,           // a fixed (code, scan)
    typed,         // the character X made, with the row's scan code
    close,         // Alt+F4
    cycle_screen,  // Alt+Enter
};

struct Cell {
    CellKind kind = CellKind::nothing;
    std::uint8_t code = 0;
    std::uint8_t scan = 0;
};

constexpr Cell key(std::uint8_t code, std::uint8_t scan) { return {CellKind::key, code, scan}; }
constexpr Cell extended(std::uint8_t scan) { return key(0, scan); }
constexpr Cell TYPED{CellKind::typed};
constexpr Cell NOTHING{};
constexpr Cell CLOSE{CellKind::close};
constexpr Cell CYCLE{CellKind::cycle_screen};

// A key of the PC keyboard: the scan code it gives alone (F11 and F12 give
// 0x85 and 0x86 rather than their make codes; PrtSc, which gives none, has
// its make code), and whether it is on the keypad, whose keys give the scan
// codes of others (keypad 7 and Home 47, keypad / and the main block's / 35,
// keypad * and PrtSc 37).
struct KeyId {
    std::uint8_t scan = 0;
    bool keypad = false;

    // Implicit, so that a key of the main block is written as its scan code.
    constexpr KeyId(std::uint8_t scan_code, bool on_keypad = false) : scan(scan_code), keypad(on_keypad) {}
    bool operator==(const KeyId&) const = default;
};

constexpr KeyId pad(std::uint8_t scan) { return {scan, true}; }

struct Row {
    KeyId id;
    Cell plain;
    Cell shift;
    Cell ctrl;
    Cell alt;
};

// The PC enhanced keyboard as its BIOS gives it, in (code, scan).
//
// The PC's Num Lock works on the keypad as Shift inverted, and X has applied
// it already: the key types its digit (Num Lock on, or Shift with it off),
// or else X names the navigation key, which types nothing. So a keypad row's
// Shift column holds the digit and is chosen when X typed a character for
// the key, its plain column the navigation key when X typed none. The digit
// cell gives the character X typed, as the main block's typed cells do: a
// layout whose keypad types ',' for '.' gives ','.
constexpr Row KEYS[] = {
    // key plain             Shift             Ctrl              Alt
    {0x01, key(0x1B, 0x01), key(0x1B, 0x01), key(0x1B, 0x01), extended(0x01)},  // Esc
    {0x02, TYPED, TYPED, NOTHING, extended(0x78)},                              // 1
    {0x03, TYPED, TYPED, extended(0x03), extended(0x79)},                       // 2
    {0x04, TYPED, TYPED, NOTHING, extended(0x7A)},                              // 3
    {0x05, TYPED, TYPED, NOTHING, extended(0x7B)},                              // 4
    {0x06, TYPED, TYPED, NOTHING, extended(0x7C)},                              // 5
    {0x07, TYPED, TYPED, key(0x1E, 0x07), extended(0x7D)},                      // 6
    {0x08, TYPED, TYPED, NOTHING, extended(0x7E)},                              // 7
    {0x09, TYPED, TYPED, NOTHING, extended(0x7F)},                              // 8
    {0x0A, TYPED, TYPED, NOTHING, extended(0x80)},                              // 9
    {0x0B, TYPED, TYPED, NOTHING, extended(0x81)},                              // 0
    {0x0C, TYPED, TYPED, key(0x1F, 0x0C), extended(0x82)},                      // -
    {0x0D, TYPED, TYPED, NOTHING, extended(0x83)},                              // =
    {0x0E, key(0x08, 0x0E), key(0x08, 0x0E), key(0x7F, 0x0E), extended(0x0E)},  // Backspace
    {0x0F, key(0x09, 0x0F), extended(0x0F), extended(0x94), extended(0xA5)},    // Tab
    {0x10, TYPED, TYPED, key(0x11, 0x10), extended(0x10)},                      // q
    {0x11, TYPED, TYPED, key(0x17, 0x11), extended(0x11)},                      // w
    {0x12, TYPED, TYPED, key(0x05, 0x12), extended(0x12)},                      // e
    {0x13, TYPED, TYPED, key(0x12, 0x13), extended(0x13)},                      // r
    {0x14, TYPED, TYPED, key(0x14, 0x14), extended(0x14)},                      // t
    {0x15, TYPED, TYPED, key(0x19, 0x15), extended(0x15)},                      // y
    {0x16, TYPED, TYPED, key(0x15, 0x16), extended(0x16)},                      // u
    {0x17, TYPED, TYPED, key(0x09, 0x17), extended(0x17)},                      // i
    {0x18, TYPED, TYPED, key(0x0F, 0x18), extended(0x18)},                      // o
    {0x19, TYPED, TYPED, key(0x10, 0x19), extended(0x19)},                      // p
    {0x1A, TYPED, TYPED, key(0x1B, 0x1A), extended(0x1A)},                      // [
    {0x1B, TYPED, TYPED, key(0x1D, 0x1B), extended(0x1B)},                      // ]
    {0x1C, key(0x0D, 0x1C), key(0x0D, 0x1C), key(0x0A, 0x1C), CYCLE},           // Enter
    {0x1E, TYPED, TYPED, key(0x01, 0x1E), extended(0x1E)},                      // a
    {0x1F, TYPED, TYPED, key(0x13, 0x1F), extended(0x1F)},                      // s
    {0x20, TYPED, TYPED, key(0x04, 0x20), extended(0x20)},                      // d
    {0x21, TYPED, TYPED, key(0x06, 0x21), extended(0x21)},                      // f
    {0x22, TYPED, TYPED, key(0x07, 0x22), extended(0x22)},                      // g
    {0x23, TYPED, TYPED, key(0x08, 0x23), extended(0x23)},                      // h
    {0x24, TYPED, TYPED, key(0x0A, 0x24), extended(0x24)},                      // j
    {0x25, TYPED, TYPED, key(0x0B, 0x25), extended(0x25)},                      // k
    {0x26, TYPED, TYPED, key(0x0C, 0x26), extended(0x26)},                      // l
    {0x27, TYPED, TYPED, NOTHING, extended(0x27)},                              // ;
    {0x28, TYPED, TYPED, NOTHING, extended(0x28)},                              // '
    {0x29, TYPED, TYPED, NOTHING, extended(0x29)},                              // `
    {0x2B, TYPED, TYPED, key(0x1C, 0x2B), extended(0x2B)},                      // backslash
    {0x2C, TYPED, TYPED, key(0x1A, 0x2C), extended(0x2C)},                      // z
    {0x2D, TYPED, TYPED, key(0x18, 0x2D), extended(0x2D)},                      // x
    {0x2E, TYPED, TYPED, key(0x03, 0x2E), extended(0x2E)},                      // c
    {0x2F, TYPED, TYPED, key(0x16, 0x2F), extended(0x2F)},                      // v
    {0x30, TYPED, TYPED, key(0x02, 0x30), extended(0x30)},                      // b
    {0x31, TYPED, TYPED, key(0x0E, 0x31), extended(0x31)},                      // n
    {0x32, TYPED, TYPED, key(0x0D, 0x32), extended(0x32)},                      // m
    {0x33, TYPED, TYPED, NOTHING, extended(0x33)},                              // ,
    {0x34, TYPED, TYPED, NOTHING, extended(0x34)},                              // .
    {0x35, TYPED, TYPED, NOTHING, extended(0x35)},                              // /
    // The PC gives a plain space with every modifier.
    {0x39, key(0x20, 0x39), key(0x20, 0x39), key(0x20, 0x39), key(0x20, 0x39)},  // Space
    {0x3B, extended(0x3B), extended(0x54), extended(0x5E), extended(0x68)},     // F1
    {0x3C, extended(0x3C), extended(0x55), extended(0x5F), extended(0x69)},     // F2
    {0x3D, extended(0x3D), extended(0x56), extended(0x60), extended(0x6A)},     // F3
    {0x3E, extended(0x3E), extended(0x57), extended(0x61), CLOSE},              // F4
    {0x3F, extended(0x3F), extended(0x58), extended(0x62), extended(0x6C)},     // F5
    {0x40, extended(0x40), extended(0x59), extended(0x63), extended(0x6D)},     // F6
    {0x41, extended(0x41), extended(0x5A), extended(0x64), extended(0x6E)},     // F7
    {0x42, extended(0x42), extended(0x5B), extended(0x65), extended(0x6F)},     // F8
    {0x43, extended(0x43), extended(0x5C), extended(0x66), extended(0x70)},     // F9
    {0x44, extended(0x44), extended(0x5D), extended(0x67), extended(0x71)},     // F10
    {0x85, extended(0x85), extended(0x87), extended(0x89), extended(0x8B)},     // F11
    {0x86, extended(0x86), extended(0x88), extended(0x8A), extended(0x8C)},     // F12
    {0x47, extended(0x47), extended(0x47), extended(0x77), extended(0x97)},     // Home
    {0x48, extended(0x48), extended(0x48), extended(0x8D), extended(0x98)},     // Up
    {0x49, extended(0x49), extended(0x49), extended(0x84), extended(0x99)},     // PgUp
    {0x4B, extended(0x4B), extended(0x4B), extended(0x73), extended(0x9B)},     // Left
    {0x4D, extended(0x4D), extended(0x4D), extended(0x74), extended(0x9D)},     // Right
    {0x4F, extended(0x4F), extended(0x4F), extended(0x75), extended(0x9F)},     // End
    {0x50, extended(0x50), extended(0x50), extended(0x91), extended(0xA0)},     // Down
    {0x51, extended(0x51), extended(0x51), extended(0x76), extended(0xA1)},     // PgDn
    {0x52, extended(0x52), extended(0x52), extended(0x92), extended(0xA2)},     // Ins
    {0x53, extended(0x53), extended(0x53), extended(0x93), extended(0xA3)},     // Del
    // PrtSc alone, with Shift or with Alt prints the screen or makes SysRq,
    // which reach no program.
    {0x37, NOTHING, NOTHING, extended(0x72), NOTHING},  // PrtSc
    // The keypad. On the PC, Alt with its digits builds a character, given
    // when Alt is released; that is not built here.
    // key      navigation      digit  Ctrl            Alt
    {pad(0x47), extended(0x47), TYPED, extended(0x77), NOTHING},  // 7 Home
    {pad(0x48), extended(0x48), TYPED, extended(0x8D), NOTHING},  // 8 Up
    {pad(0x49), extended(0x49), TYPED, extended(0x84), NOTHING},  // 9 PgUp
    {pad(0x4B), extended(0x4B), TYPED, extended(0x73), NOTHING},  // 4 Left
    {pad(0x4C), extended(0x4C), TYPED, extended(0x8F), NOTHING},  // 5
    {pad(0x4D), extended(0x4D), TYPED, extended(0x74), NOTHING},  // 6 Right
    {pad(0x4F), extended(0x4F), TYPED, extended(0x75), NOTHING},  // 1 End
    {pad(0x50), extended(0x50), TYPED, extended(0x91), NOTHING},  // 2 Down
    {pad(0x51), extended(0x51), TYPED, extended(0x76), NOTHING},  // 3 PgDn
    {pad(0x52), extended(0x52), TYPED, extended(0x92), NOTHING},  // 0 Ins
    {pad(0x53), extended(0x53), TYPED, extended(0x93), NOTHING},  // . Del
    {pad(0x37), TYPED, TYPED, extended(0x96), extended(0x37)},    // *
    {pad(0x4A), TYPED, TYPED, extended(0x8E), extended(0x4A)},    // -
    {pad(0x4E), TYPED, TYPED, extended(0x90), extended(0x4E)},    // +
    {pad(0x35), TYPED, TYPED, extended(0x95), extended(0xA4)},    // /
};

constexpr std::uint8_t ESC = 0x01;
constexpr std::uint8_t BACKSPACE = 0x0E;
constexpr std::uint8_t TAB = 0x0F;
constexpr std::uint8_t ENTER = 0x1C;
constexpr std::uint8_t DELETE = 0x53;

// The keys X names rather than types, by their own keysym.
struct NamedKey {
    KeyId row;
    unsigned long keysym = NoSymbol;
};

constexpr NamedKey NAMED_KEYS[] = {
    {ESC, XK_Escape},
    {BACKSPACE, XK_BackSpace},
    {TAB, XK_Tab},
    {TAB, XK_ISO_Left_Tab},
    {ENTER, XK_Return},
    {0x3B, XK_F1},
    {0x3C, XK_F2},
    {0x3D, XK_F3},
    {0x3E, XK_F4},
    {0x3F, XK_F5},
    {0x40, XK_F6},
    {0x41, XK_F7},
    {0x42, XK_F8},
    {0x43, XK_F9},
    {0x44, XK_F10},
    {0x85, XK_F11},
    {0x86, XK_F12},
    {0x37, XK_Print},
    {0x47, XK_Home},
    {0x48, XK_Up},
    {0x49, XK_Prior},
    {0x4B, XK_Left},
    {0x4D, XK_Right},
    {0x4F, XK_End},
    {0x50, XK_Down},
    {0x51, XK_Next},
    {0x52, XK_Insert},
    {DELETE, XK_Delete},
    // The keypad by the names of its navigation keys, and by its digits,
    // which some keypads give as the key's own (a laptop's, laid over its
    // letters). Its Enter gives what Enter gives.
    {pad(0x47), XK_KP_Home},
    {pad(0x47), XK_KP_7},
    {pad(0x48), XK_KP_Up},
    {pad(0x48), XK_KP_8},
    {pad(0x49), XK_KP_Prior},
    {pad(0x49), XK_KP_9},
    {pad(0x4B), XK_KP_Left},
    {pad(0x4B), XK_KP_4},
    {pad(0x4C), XK_KP_Begin},
    {pad(0x4C), XK_KP_5},
    {pad(0x4D), XK_KP_Right},
    {pad(0x4D), XK_KP_6},
    {pad(0x4F), XK_KP_End},
    {pad(0x4F), XK_KP_1},
    {pad(0x50), XK_KP_Down},
    {pad(0x50), XK_KP_2},
    {pad(0x51), XK_KP_Next},
    {pad(0x51), XK_KP_3},
    {pad(0x52), XK_KP_Insert},
    {pad(0x52), XK_KP_0},
    {pad(0x53), XK_KP_Delete},
    {pad(0x53), XK_KP_Decimal},
    {pad(0x37), XK_KP_Multiply},
    {pad(0x4A), XK_KP_Subtract},
    {pad(0x4E), XK_KP_Add},
    {pad(0x35), XK_KP_Divide},
    {ENTER, XK_KP_Enter},
};

// Keys of the main block, by scan code; 0: none.
using CharacterRows = std::array<std::uint8_t, 128>;

// The key of the US layout that types each character without Ctrl: the
// main block's, plain or shifted, and Esc, Backspace, Tab, Enter and Delete,
// of which X makes control characters.
constexpr CharacterRows make_typing_keys() {
    CharacterRows rows{};
    struct Line {
        std::string_view plain;
        std::string_view shifted;
        std::uint8_t first;
    };
    constexpr Line lines[] = {
        {"1234567890-=", "!@#$%^&*()_+", 0x02},
        {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
        {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
        {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
    };
    for (const Line& line : lines) {
        for (std::size_t i = 0; i < line.plain.size(); ++i) {
            const auto id = static_cast<std::uint8_t>(line.first + i);
            rows[static_cast<unsigned char>(line.plain[i])] = id;
            rows[static_cast<unsigned char>(line.shifted[i])] = id;
        }
    }
    rows[' '] = 0x39;
    rows[27] = ESC;
    rows[8] = BACKSPACE;
    rows[9] = TAB;
    rows[13] = ENTER;
    rows[127] = DELETE;
    return rows;
}

constexpr CharacterRows TYPING_KEYS = make_typing_keys();

// Those and the keys X makes the other control characters of with Ctrl: a
// letter its code (Ctrl+H, Ctrl+I and Ctrl+M look like Backspace, Tab and
// Enter, which they are taken for), and five more by the keys' places on
// the US layout (Ctrl+Space also makes 0, and is taken for Ctrl+2).
constexpr CharacterRows make_character_keys() {
    CharacterRows rows = TYPING_KEYS;
    for (unsigned char letter = 'a'; letter <= 'z'; ++letter) {
        const auto code = static_cast<unsigned char>(letter - 'a' + 1);
        if (rows[code] == 0) rows[code] = TYPING_KEYS[letter];
    }
    rows[0] = TYPING_KEYS['2'];
    rows[28] = TYPING_KEYS['\\'];
    rows[29] = TYPING_KEYS[']'];
    rows[30] = TYPING_KEYS['6'];
    rows[31] = TYPING_KEYS['-'];
    return rows;
}

constexpr CharacterRows CHARACTER_KEYS = make_character_keys();

constexpr const Row* row_with_id(KeyId id) {
    for (const Row& row : KEYS)
        if (row.id == id) return &row;
    return nullptr;
}

// Every lookup leads to one row: each key is in the table once, and each
// keysym named once.
constexpr bool lookups_lead_to_rows() {
    for (const Row& row : KEYS) {
        int same = 0;
        for (const Row& other : KEYS) same += other.id == row.id ? 1 : 0;
        if (same != 1) return false;
    }
    for (const NamedKey& named : NAMED_KEYS) {
        if (row_with_id(named.row) == nullptr) return false;
        int same = 0;
        for (const NamedKey& other : NAMED_KEYS) same += other.keysym == named.keysym ? 1 : 0;
        if (same != 1) return false;
    }
    for (const std::uint8_t id : CHARACTER_KEYS)
        if (id != 0 && row_with_id(id) == nullptr) return false;
    return true;
}
static_assert(lookups_lead_to_rows());

// The rows named in this file, which the check above finds in the table.
const Row& row(KeyId id) { return *row_with_id(id); }

const Row* row_in(const CharacterRows& rows, unsigned long ch) {
    return ch < rows.size() && rows[ch] != 0 ? row_with_id(rows[ch]) : nullptr;
}

const Row* row_of_character(unsigned char ch) { return row_in(CHARACTER_KEYS, ch); }

// A key's own keysym: a character the US layout types (a letter in either
// case), or the name of a key that types none or a control character.
const Row* row_of_keysym(unsigned long keysym) {
    if (keysym >= ' ' && keysym < 127) return row_in(TYPING_KEYS, keysym);
    for (const NamedKey& named : NAMED_KEYS)
        if (named.keysym == keysym) return &row(named.row);
    return nullptr;
}

KeyResult pc_key(std::uint8_t code, std::uint8_t scan) { return {KeyAction::key, code, scan}; }

// typed: the character X made, for the cells that give it.
KeyResult cell_of(const Row& row, Modifiers held, std::optional<unsigned char> typed) {
    // On the keypad X has applied Num Lock (see KEYS).
    const bool shifted = row.id.keypad ? typed.has_value() : held.shift;
    const Cell& cell = held.alt ? row.alt : held.ctrl ? row.ctrl : shifted ? row.shift : row.plain;
    switch (cell.kind) {
        case CellKind::nothing: return {};
        case CellKind::key: return pc_key(cell.code, cell.scan);
        case CellKind::typed: return typed ? pc_key(*typed, row.id.scan) : KeyResult{};
        case CellKind::close: return {KeyAction::close};
        case CellKind::cycle_screen: return {KeyAction::cycle_screen};
    }
    return {};
}

// A character the PC keyboard has no key for still reaches the program, as
// a key of scan code 0; with Alt the PC gives only a scan code, and there is
// none to give.
KeyResult keyless(std::optional<unsigned char> typed, Modifiers held) {
    if (!typed || held.alt) return {};
    return pc_key(*typed, 0);
}

}  // namespace

KeyResult translate_key_press(const PressedKey& press) {
    // XLookupString makes Ctrl+Pause a Break; either ends the game, whatever
    // else is held.
    if (press.keysym == XK_Break || (press.keysym == XK_Pause && press.held.ctrl)) return {KeyAction::close};
    if (press.keysym == XK_Pause) return {KeyAction::pause};
    Modifiers held = press.held;
    // Shift+Tab comes as a key of its own, which a layout may also put on a
    // key alone, or a tool send without Shift: it is Shift+Tab all the same.
    if (press.keysym == XK_ISO_Left_Tab) held.shift = true;
    const std::optional<unsigned char> typed = press.typed ? std::optional(press.ch) : std::nullopt;
    // A layout whose keys X names by characters the US layout lacks still
    // types some the PC knows (Shift with the digit keys of some layouts).
    const Row* key_row = row_of_keysym(press.own_keysym);
    if (key_row == nullptr && typed) key_row = row_of_character(*typed);
    return key_row != nullptr ? cell_of(*key_row, held, typed) : keyless(typed, held);
}

KeyResult translate_character(unsigned char ch, Modifiers held) {
    const Row* key_row = row_of_character(ch);
    return key_row != nullptr ? cell_of(*key_row, held, ch) : keyless(ch, held);
}

}  // namespace rt::window
