// window.h: the screen runtime in a real window (freeglut, GLEW, OpenGL).
#pragma once

#include "screen/runtime_control.h"

namespace rt {

// Prepares the runtime, starts the program, timer and display threads, then
// turns the calling thread into the window thread, with a keys thread beside
// it. Never returns: the process ends through the runtime's one ending, from
// the display thread when the program ends, with exit code 1 when the window
// system cannot give the game its window or fails it later, or with 2 for a
// critical error.
[[noreturn]] void run_with_window(Program program);

}  // namespace rt
