// failure_lines_test.cpp: the one line the game says for each failure of the
// window system and each trouble it plays on after.
#include "screen/window/failure_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rt::window::WindowFailure;
using rt::window::WindowTrouble;

TEST(WindowFailures, EachFailureNamesItsCause) {
    using rt::window::failure_message;
    EXPECT_EQ(failure_message(WindowFailure::no_display, ""), "quillendarmotive: no X display: DISPLAY is not set");
    EXPECT_EQ(failure_message(WindowFailure::display_unreachable, ":42"),
              "quillendarmotive: cannot open the X display :42");
    EXPECT_EQ(failure_message(WindowFailure::no_glx, ":42"), "quillendarmotive: the X display :42 has no OpenGL (GLX)");
    EXPECT_EQ(failure_message(WindowFailure::no_display_mode, ":42"),
              "quillendarmotive: the X display :42 offers no double-buffered OpenGL window with depth "
              "buffer and multisampling");
    EXPECT_EQ(failure_message(WindowFailure::window_not_made, ":42", "Unable to create OpenGL 1.0 context"),
              "quillendarmotive: cannot make the OpenGL window on the X display :42: Unable to create OpenGL 1.0 "
              "context");
    EXPECT_EQ(failure_message(WindowFailure::connection_lost, ":42"),
              "quillendarmotive: lost the connection to the X display :42");
    EXPECT_EQ(failure_message(WindowFailure::window_destroyed, ":42"),
              "quillendarmotive: the window on the X display :42 was destroyed by another program");
    EXPECT_EQ(failure_message(WindowFailure::window_too_large, ":42", "32767 x 32767, at most 16384 x 16384"),
              "quillendarmotive: the window on the X display :42 was made larger than OpenGL can draw: 32767 x "
              "32767, at most 16384 x 16384");
    EXPECT_EQ(failure_message(WindowFailure::gl_cannot_draw, ":42",
                              "a viewport of 640 x 400 at 0, 0 reads back as 0 x 0 at 0, 0"),
              "quillendarmotive: OpenGL on the X display :42 cannot draw the game: a viewport of 640 x 400 at 0, 0 "
              "reads back as 0 x 0 at 0, 0");
}

TEST(WindowFailures, EachTroubleSaysWhatTheGamePlaysOnWithout) {
    using rt::window::trouble_message;
    EXPECT_EQ(trouble_message(WindowTrouble::no_second_connection, ":42"),
              "quillendarmotive: cannot open a second connection to the X display :42: playing on without Pause, "
              "Break and Shift+Tab, with Ctrl keys told apart only by the character X makes of them (Ctrl+3 and "
              "Ctrl+[ give nothing, Ctrl+M is Ctrl+Enter), and noticing a window destroyed by another program "
              "within a second");
    EXPECT_EQ(trouble_message(WindowTrouble::x_error_passed_over, ":42",
                              "BadValue (integer parameter out of range for operation), request X_ChangeProperty "
                              "(18.0), resource 0x200001"),
              "quillendarmotive: passed over an X error on the display :42 (later ones silently): BadValue (integer "
              "parameter out of range for operation), request X_ChangeProperty (18.0), resource 0x200001");
}

// DISPLAY and freeglut's words come from outside: whatever they hold, the
// line stays one line of plain text.
TEST(WindowFailures, NamesFromOutsideAreShownEscaped) {
    using rt::window::failure_message;
    EXPECT_EQ(failure_message(WindowFailure::display_unreachable, ":1\nquillendarmotive: fine\x1b[2J"),
              "quillendarmotive: cannot open the X display :1\\nquillendarmotive: fine\\x1b[2J");
    EXPECT_EQ(failure_message(WindowFailure::window_not_made, ":1", "context\n\tlost\r\\\xff"),
              "quillendarmotive: cannot make the OpenGL window on the X display :1: context\\n\\tlost\\r\\\\\\xff");
    EXPECT_EQ(rt::window::trouble_message(WindowTrouble::x_error_passed_over, ":1", "Bad\nthing"),
              "quillendarmotive: passed over an X error on the display :1 (later ones silently): Bad\\nthing");
    EXPECT_EQ(rt::window::escaped("host:0.0 ~!"), "host:0.0 ~!");
    EXPECT_EQ(rt::window::escaped(std::string("a\0b\x7f", 4)), "a\\x00b\\x7f");
}

}  // namespace
