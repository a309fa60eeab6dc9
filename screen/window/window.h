// window.h: the screen runtime in a real window (freeglut, GLEW, OpenGL).
#pragma once

#include "screen/runtime_control.h"

namespace rt {

// Prepares the runtime, starts the program, timer and display threads, then
// turns the calling thread into the window thread. Returns only with the exit
// code 1 when no suitable window can be had; otherwise the process ends from
// the display thread.
int run_with_window(Program program);

}  // namespace rt
