// run_options.h: the runtime options of headless test and benchmark runs.
#pragma once

#include "screen/runtime_control.h"

namespace test_support {

// A clock frozen at the time of day (so every run draws the same numbers), no
// window, and a process that outlives the program, so that a threaded run
// can be looked at after it ends.
inline rt::Options headless_options(double time_of_day = 0) {
    return rt::Options{.time_of_day = time_of_day, .clock_frozen = true, .window_layer = false, .exit_process = false};
}

}  // namespace test_support
