// message_box.h: the runtime's message boxes as small dialog windows of
// their own X connection, blocking the calling thread until answered.
#pragma once

#include <string>

#include "screen/runtime_control.h"

namespace rt::window {

// Yes/No box: Y or Enter answer Yes, N or Esc (or closing the box) No.
bool x_ask_yes_no(const std::string& title, const std::string& text);
// OK box: Enter, Esc, the OK button or closing the box.
void x_notify(const std::string& title, const std::string& text);
MessageBoxes x_message_boxes();

// The game window the boxes belong to (an X window id; 0: none yet).
void set_owner_window(unsigned long window);
// True once after a box has closed: what it covered of the game window is to
// be drawn again. Window thread.
bool take_box_closed();

}  // namespace rt::window
