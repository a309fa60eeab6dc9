// freeglut_keys.cpp: freeglut's key callbacks, for a game that could not open
// the keys' own connection (key_presses.cpp).
//
// freeglut tells no key by its own keysym. Its keyboard callback gets the
// character X made, so a Ctrl key is the key of that character: Ctrl+3,
// Ctrl + keypad 3, Ctrl+[ and Ctrl+Esc all arrive as 27, and Ctrl+M as
// Ctrl+Enter's 13. Its special callback gets one code for a grey key and the
// keypad's key that stands for it with Num Lock off. Pause, Break, Shift+Tab
// and PrtSc never reach either.
#include "screen/window/freeglut_keys.h"

#include <GL/freeglut.h>
#include <X11/keysym.h>

namespace rt::window {

namespace {

// The key each GLUT_KEY_* code stands for. freeglut passes grey Delete to the
// keyboard callback as 127, so GLUT_KEY_DELETE comes only from the keypad's
// Del, and GLUT_KEY_BEGIN from its 5, with Num Lock off; the other codes are
// taken for the grey keys.
struct SpecialKey {
    int glut_key = 0;
    unsigned long keysym = 0;
};

constexpr SpecialKey SPECIAL_KEYS[] = {
    {GLUT_KEY_F1, XK_F1},
    {GLUT_KEY_F2, XK_F2},
    {GLUT_KEY_F3, XK_F3},
    {GLUT_KEY_F4, XK_F4},
    {GLUT_KEY_F5, XK_F5},
    {GLUT_KEY_F6, XK_F6},
    {GLUT_KEY_F7, XK_F7},
    {GLUT_KEY_F8, XK_F8},
    {GLUT_KEY_F9, XK_F9},
    {GLUT_KEY_F10, XK_F10},
    {GLUT_KEY_F11, XK_F11},
    {GLUT_KEY_F12, XK_F12},
    {GLUT_KEY_HOME, XK_Home},
    {GLUT_KEY_UP, XK_Up},
    {GLUT_KEY_PAGE_UP, XK_Prior},
    {GLUT_KEY_LEFT, XK_Left},
    {GLUT_KEY_RIGHT, XK_Right},
    {GLUT_KEY_END, XK_End},
    {GLUT_KEY_DOWN, XK_Down},
    {GLUT_KEY_PAGE_DOWN, XK_Next},
    {GLUT_KEY_INSERT, XK_Insert},
    {GLUT_KEY_DELETE, XK_KP_Delete},
    {GLUT_KEY_BEGIN, XK_KP_Begin},
};

void (*delivery)(KeyResult) = nullptr;

Modifiers glut_modifiers() {
    const int held = glutGetModifiers();
    return {.shift = (held & GLUT_ACTIVE_SHIFT) != 0,
            .ctrl = (held & GLUT_ACTIVE_CTRL) != 0,
            .alt = (held & GLUT_ACTIVE_ALT) != 0};
}

void on_key(unsigned char ch, int, int) { delivery(freeglut_character(ch, glut_modifiers())); }

void on_special(int glut_key, int, int) { delivery(freeglut_special(glut_key, glut_modifiers())); }

}  // namespace

void serve_keys_with_freeglut(void (*deliver)(KeyResult)) {
    delivery = deliver;
    glutKeyboardFunc(on_key);
    glutSpecialFunc(on_special);
}

KeyResult freeglut_character(unsigned char ch, Modifiers held) {
    // Of the keys that make 27 with Ctrl, the PC gives Esc for Ctrl+[ and
    // Ctrl+Esc only, and nothing or Ctrl+PgDn for the others. An Esc taken
    // wrongly ends the game; one lost is the smaller loss.
    if (ch == 27 && held.ctrl) return {};
    return translate_character(ch, held);
}

KeyResult freeglut_special(int glut_key, Modifiers held) {
    for (const SpecialKey& special : SPECIAL_KEYS)
        if (special.glut_key == glut_key)
            return translate_key_press({.keysym = special.keysym, .own_keysym = special.keysym, .held = held});
    // Shift, Ctrl, Alt, Super and Num Lock are no keys of their own.
    return {};
}

}  // namespace rt::window
