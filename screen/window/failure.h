// failure.h: the one way the game ends when the window system fails it, at
// start or at any later moment, and the troubles it plays on after.
#pragma once

#include <string_view>

#include "screen/window/failure_lines.h"

namespace rt::window {

// Writes the failure's line on standard error and ends the process with
// exit code 1 at once, through the runtime's one ending: whichever cause of
// an ending comes first, on any thread, decides the code and writes the
// only line. Xlib's and freeglut's own fatal paths call exit(), whose
// teardown of static objects under the runtime's running threads aborts or
// hangs; this skips it.
[[noreturn]] void end_for_window_failure(WindowFailure failure, std::string_view detail = {});

// Writes the line of a trouble the game plays on after; nothing once the
// process is ending, whatever ends it, and never after the ending's line.
void report_trouble(WindowTrouble trouble, std::string_view detail = {});

// Leads Xlib's broken-connection and protocol-error paths and freeglut's
// fatal errors to end_for_window_failure. Call before the first connection
// to the display and before glutInit.
void install_failure_handlers();

// The game's window, whose loss is a failure. Nothing is watched before the
// window is made; once the player has closed it, its destruction is
// expected.
void watch_window(unsigned long window);
void player_closed_window();
bool window_closed_by_player();
bool is_watched_window(unsigned long window);

// Until called again with 0: the window may be gone, as a window manager's
// check window is after the manager died, so a BadWindow naming it is no
// fault and writes no line. Only for requests that wait for their reply,
// whose errors arrive before they return.
void expect_window_may_be_gone(unsigned long window);

}  // namespace rt::window
