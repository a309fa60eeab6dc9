// main.cpp: starts the screen runtime in its window with the game on the
// program thread.
#include "play/program.h"
#include "screen/window/window.h"

int main() { rt::run_with_window(run_program); }
