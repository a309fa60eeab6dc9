// viewport.h: where the page goes in a window of any size, and how large a
// window OpenGL can draw at all.
#pragma once

#include <optional>

#include "screen/runtime_control.h"

namespace rt::window {

struct Viewport {
    int x = 0;  // from the left
    int y = 0;  // from the top
    int width = 0;
    int height = 0;

    bool operator==(const Viewport&) const = default;
};

// The part of a width x height window that shows the page.
Viewport viewport_for(ScreenState state, int width, int height);

struct Size {
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
};

// The window the game makes: the page at twice its size.
inline constexpr Size GAME_WINDOW{2 * PAGE_WIDTH, 2 * PAGE_HEIGHT};

// The largest window OpenGL draws, from its GL_MAX_VIEWPORT_DIMS answer;
// none when the answer cannot be one (not positive, smaller than the game's
// own window, larger than any X window), as some indirect OpenGL gives.
std::optional<Size> drawable_limit(long width, long height);

}  // namespace rt::window
