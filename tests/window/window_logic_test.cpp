// window_logic_test.cpp: the full-screen states, the picture's place and the
// start-up failure messages, without a window.
#include "screen/window/window_logic.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using rt::ScreenState;
using rt::window::WindowFailure;
using rt::window::Viewport;

struct ViewportCase {
    ScreenState state;
    int width;
    int height;
    Viewport expected;
};

TEST(WindowScreens, PictureFillsOrIsLetterboxedToEightByFive) {
    const ViewportCase cases[] = {
        {ScreenState::windowed, 640, 400, {0, 0, 640, 400}},
        {ScreenState::stretched, 1024, 768, {0, 0, 1024, 768}},
        {ScreenState::square, 640, 400, {0, 0, 640, 400}},
        {ScreenState::square, 1024, 768, {0, 64, 1024, 640}},   // bars above and below
        {ScreenState::square, 1920, 1080, {96, 0, 1728, 1080}},  // bars left and right
        {ScreenState::square, 0, 400, {}},
    };
    for (const ViewportCase& c : cases) {
        EXPECT_EQ(rt::window::viewport_for(c.state, c.width, c.height), c.expected)
            << c.width << " x " << c.height << " state " << static_cast<int>(c.state);
    }
}

TEST(WindowScreens, OnlyASaneAnswerIsALimitToTheWindowSize) {
    using rt::window::Size;
    const struct {
        long width;
        long height;
        std::optional<Size> expected;
    } cases[] = {
        {16384, 16384, Size{16384, 16384}},
        {8192, 4096, Size{8192, 4096}},
        {640, 400, Size{640, 400}},  // just the game's own window
        {65535, 65535, Size{65535, 65535}},
        // Indirect OpenGL has answered 0 x 0, and garbage.
        {0, 0, std::nullopt},
        {0x41414141, 0x41414141, std::nullopt},
        {-1, 16384, std::nullopt},
        {16384, 399, std::nullopt},  // smaller than the game's own window
        {65536, 16384, std::nullopt},  // no X window is this large
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::window::drawable_limit(c.width, c.height), c.expected) << c.width << " x " << c.height;
    }
}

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
    // The game plays on after these two.
    EXPECT_EQ(failure_message(WindowFailure::no_second_connection, ":42"),
              "quillendarmotive: cannot open a second connection to the X display :42: playing on without Pause, "
              "Break, Shift+Tab and the PC's Ctrl keys (Ctrl types what X makes of it), and a window destroyed by "
              "another program is noticed only at its next drawing");
    EXPECT_EQ(failure_message(WindowFailure::x_error_passed_over, ":42", "BadValue (integer parameter out of range "
                                                                         "for operation), request X_ChangeProperty "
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
    EXPECT_EQ(rt::window::escaped("host:0.0 ~!"), "host:0.0 ~!");
    EXPECT_EQ(rt::window::escaped(std::string("a\0b\x7f", 4)), "a\\x00b\\x7f");
}

}  // namespace
