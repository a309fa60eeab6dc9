// viewport_test.cpp: where the page goes in the window, and which answers of
// OpenGL are a limit to the window's size.
#include "screen/window/viewport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using rt::ScreenState;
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

}  // namespace
