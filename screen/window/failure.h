// failure.h: the one way the game ends when the window system fails it, at
// start or at any later moment.
#pragma once

#include <string_view>

#include "screen/window/window_logic.h"

namespace rt::window {

// Writes the failure's line on standard error and ends the process with
// exit code 1 at once. Xlib's and freeglut's own fatal paths call exit(),
// whose teardown of static objects under the runtime's running threads
// aborts or hangs; this skips it. Whichever thread comes first writes the
// only line.
[[noreturn]] void end_for_window_failure(WindowFailure failure, std::string_view detail = {});

// Leads Xlib's broken-connection and protocol-error paths and freeglut's
// fatal errors to end_for_window_failure. Call before the first connection
// to the display and before glutInit.
void install_failure_handlers();

// The game's window, whose loss is a failure; 0 once it closes on purpose.
void watch_window(unsigned long window);
unsigned long watched_window();

}  // namespace rt::window
