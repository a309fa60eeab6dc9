// freeglut_keys.h: the keys of a game without an X connection of its own for
// keys, served on the window thread by freeglut's callbacks.
#pragma once

#include "screen/window/pc_keyboard.h"

namespace rt::window {

// Has freeglut's keyboard and special callbacks hand what each key press
// gives to deliver. Window thread, before freeglut's main loop; the window
// thread is then the only one that delivers keys.
void serve_keys_with_freeglut(void (*deliver)(KeyResult));

// What the callbacks give. The keyboard callback knows only the character X
// made, the special callback only freeglut's GLUT_KEY_* code; both know the
// modifiers from glutGetModifiers.
KeyResult freeglut_character(unsigned char ch, Modifiers held);
KeyResult freeglut_special(int glut_key, Modifiers held);

}  // namespace rt::window
