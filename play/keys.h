// keys.h: what the menu and the puzzle's waits do with a key read from the
// buffer: compare it with a character code, and end the program on Esc.
#pragma once

#include <cstdint>
#include <string>

#include "common/program_state.h"
#include "screen/runtime.h"

inline constexpr std::int32_t KEY_ESC = 27;

// Whether the key string is the one-character string of the code.
inline bool key_is(const std::string& key, std::int32_t code) {
    return string_equal(key, string_of_code(code)) != 0;
}

// Esc: the program marks itself ended and stops at once, without a prompt.
[[noreturn]] inline void end_program() {
    program_ended = 1;
    rt_stop_program();
}
