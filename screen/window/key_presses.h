// key_presses.h: every key press of the game's window, in the order typed,
// read from the window's X connections and delivered to the runtime: the
// early ones by the window thread, every later one by the keys thread.
#pragma once

#include <X11/Xlib.h>

#include "screen/window/pc_keyboard.h"

namespace rt::window {

// Hands what a key press means to the runtime: a key for the key buffer, a
// pause, a close, or Alt+Enter's next screen (taken up by the window thread
// at its next turn). From one thread at a time, as the key buffer has a
// single writer: the window thread, with the keys typed before the keys
// thread listened, then the keys thread it starts; or, without a keys
// thread, the window thread alone.
void deliver_key(KeyResult result);

// Opens the keys' own connection, makes it listen to the window, delivers
// the key presses that came before it listened, in order, and starts the
// keys thread, which delivers every later one and watches for the window's
// destruction. Says so and returns false, starting nothing, when no
// connection can be opened while window_display still answers; on a dead
// server the game ends with the lost connection alone. Window thread,
// before freeglut's main loop has read any event: window_display is
// freeglut's connection, which made the window.
bool start_keys_thread(Display* window_display, ::Window window);

}  // namespace rt::window
