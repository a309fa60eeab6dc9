// screen_fixture.h: a fresh headless runtime for every test of the screen
// runtime, with a fixed clock and no window.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "screen/runtime.h"
#include "screen/runtime_control.h"
#include "tests/support/page_picture.h"
#include "tests/support/run_options.h"

using test_support::headless_options;

class FreshRuntime : public ::testing::Test {
protected:
    void SetUp() override { rt::reset(headless_options()); }
};

inline void set_mode(int mode) { screen_set_mode(mode, 0, 0, 0, 0, MODE_GIVEN); }

inline void locate(int row, int column) {
    text_locate(row, column, 0, 0, 0, LOCATE_ROW_GIVEN | LOCATE_COLUMN_GIVEN);
}

// Waits for something another thread does; the bound only keeps a broken
// build from hanging and is far beyond any normal run.
template <typename Condition>
bool wait_until(Condition condition, std::chrono::seconds bound = std::chrono::seconds(30)) {
    const auto give_up = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
