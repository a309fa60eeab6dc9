// page_picture.h: pixel tests compare a page with small pictures written in
// the test, one character a pixel, e.g. "..##.." with '#' = 3, '.' = 0.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "screen/runtime_control.h"

namespace test_support {

using Picture = std::vector<std::string>;
// Character to colour index; a character missing from the legend, or '?',
// matches any colour.
using Legend = std::map<char, int>;

// The picture laid on the page with its top left at (left, top). On a
// mismatch it names the first differing pixels (x, y, expected, got) and
// writes the page as an image whose path it gives.
::testing::AssertionResult page_matches(const rt::PageSnapshot& page, int left, int top,
                                        const Picture& picture, const Legend& legend);

// The rectangle of the page as a picture, through the legend inverted
// (colours missing from the legend show as their hexadecimal digit).
Picture page_picture(const rt::PageSnapshot& page, int left, int top, int width, int height,
                     const Legend& legend);

// The page through its palette as a binary PPM image.
void write_page_image(const rt::PageSnapshot& page, const std::string& path);

// Where failing tests put their images: $QUILL_FAILURE_DIR, else the
// working directory.
std::string failure_image_path(const std::string& stem);

}  // namespace test_support
