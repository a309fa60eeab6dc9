// viewport.cpp: the page's place in the window, and OpenGL's largest window.
#include "screen/window/viewport.h"

namespace rt::window {

Viewport viewport_for(ScreenState state, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    if (state != ScreenState::square) return {0, 0, width, height};
    // The largest 8:5 rectangle (320:200), centred.
    if (static_cast<long>(width) * 5 >= static_cast<long>(height) * 8) {
        const int w = static_cast<int>(static_cast<long>(height) * 8 / 5);
        return {(width - w) / 2, 0, w, height};
    }
    const int h = static_cast<int>(static_cast<long>(width) * 5 / 8);
    return {0, (height - h) / 2, width, h};
}

std::optional<Size> drawable_limit(long width, long height) {
    // X carries window sides in 16 bits.
    constexpr long LARGEST_X_SIDE = 65535;
    const bool sane = width >= GAME_WINDOW.width && height >= GAME_WINDOW.height && width <= LARGEST_X_SIDE &&
                      height <= LARGEST_X_SIDE;
    if (!sane) return std::nullopt;
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace rt::window
