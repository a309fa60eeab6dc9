// runtime.h: the screen runtime's operations, the only way the game draws,
// prints, reads keys, draws random numbers and checks its grid indexes.
//
// Optional arguments are passed by position and followed by a flags word whose
// bits say which of them are given, so every call site states exactly what it
// passes. The game runs on the program thread; the flags below are how the
// other runtime threads reach it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// ---- shared flags ---------------------------------------------------------

// Something awaits the program thread (error, key event, shutdown): the next
// check point must call rt_statement_check.
extern std::atomic<bool> check_pending;
// The Pause key holds the program thread at its next check point.
extern std::atomic<bool> program_paused;
// Set by the display thread once the program is to end.
extern std::atomic<bool> shutdown_requested;
// The run-time error waiting to be reported at the next check point (0: none).
extern std::atomic<std::int32_t> pending_error;
// Set just before rt_stop_program; the display thread then shuts down.
extern std::atomic<std::int32_t> program_ended;
// Bit 1: the program thread has stopped; bit 2: the timer thread has stopped.
extern std::atomic<std::int32_t> threads_done;

// ---- flags words and kinds ------------------------------------------------

inline constexpr std::uint32_t ICON_IMAGE_GIVEN = 1;
inline constexpr std::uint32_t ICON_SMALL_IMAGE_GIVEN = 2;

inline constexpr std::uint32_t MODE_GIVEN = 1;
inline constexpr std::uint32_t MODE_ACTIVE_PAGE_GIVEN = 4;
inline constexpr std::uint32_t MODE_VISUAL_PAGE_GIVEN = 8;

inline constexpr std::uint32_t WIDTH_COLUMNS_GIVEN = 1;
inline constexpr std::uint32_t WIDTH_ROWS_GIVEN = 2;

inline constexpr std::uint32_t CLEAR_MODE_GIVEN = 1;
inline constexpr std::uint32_t CLEAR_COLOUR_GIVEN = 2;

inline constexpr std::int32_t KIND_LINE = 0;
inline constexpr std::int32_t KIND_BOX = 1;
inline constexpr std::int32_t KIND_FILLED_BOX = 2;
inline constexpr std::uint32_t LINE_FIRST_POINT_GIVEN = 1;
inline constexpr std::uint32_t LINE_SECOND_POINT_RELATIVE = 2;
inline constexpr std::uint32_t LINE_FIRST_POINT_RELATIVE = 4;
inline constexpr std::uint32_t LINE_COLOUR_GIVEN = 8;
// Both points absolute, colour given: every stroke of the game.
inline constexpr std::uint32_t LINE_ABSOLUTE_WITH_COLOUR =
    LINE_FIRST_POINT_GIVEN | LINE_COLOUR_GIVEN;

inline constexpr std::uint32_t PIXEL_RELATIVE = 1;
inline constexpr std::uint32_t PIXEL_COLOUR_GIVEN = 2;

inline constexpr std::uint32_t LOCATE_ROW_GIVEN = 1;
inline constexpr std::uint32_t LOCATE_COLUMN_GIVEN = 2;

inline constexpr std::uint32_t TIMER_ACCURACY_GIVEN = 1;
inline constexpr std::uint32_t SEED_NUMBER_GIVEN = 1;

// Run-time error numbers the runtime raises itself.
inline constexpr std::int32_t ERROR_ILLEGAL_FUNCTION_CALL = 5;
inline constexpr std::int32_t ERROR_SUBSCRIPT_OUT_OF_RANGE = 9;
inline constexpr std::int32_t ERROR_OUT_OF_MEMORY = 257;

// ---- window ---------------------------------------------------------------

// Gives the window the program's own icon; waits until the window exists.
void rt_set_icon(const void* image, const void* small_image, std::uint32_t flags);
void rt_set_title(const std::string& title);
// method 0 or 2: full screen stretched, 3: full screen square pixels,
// 1 or 4: a window; options bit 1: smoothing.
void rt_set_fullscreen(std::int32_t method, std::int32_t options);

// ---- screen ---------------------------------------------------------------

void screen_set_mode(std::int32_t mode, std::int32_t ignored, std::int32_t active_page,
                     std::int32_t visual_page, std::int32_t ignored_too, std::uint32_t flags);
void screen_set_width(std::int32_t target, std::int32_t columns, std::int32_t rows,
                      std::int32_t buffer_columns, std::int32_t buffer_rows, std::uint32_t flags);
void screen_clear(std::int32_t mode, std::int32_t colour, std::uint32_t flags);

// ---- drawing --------------------------------------------------------------

// Every line is solid: the style is not drawn.
void draw_line_box(float x1, float y1, float x2, float y2, std::int32_t colour, std::int32_t kind,
                   std::int32_t style, std::uint32_t flags);
void draw_pixel(float x, float y, std::int32_t colour, std::uint32_t flags);

// ---- text -----------------------------------------------------------------

// The text cursor is never shown: its look (visible, start and stop line) is
// ignored.
void text_locate(std::int32_t row, std::int32_t column, std::int32_t visible,
                 std::int32_t start_line, std::int32_t stop_line, std::uint32_t flags);
void text_make_fit(const std::string& text);
void text_print(const std::string& text, std::int32_t line_end);

// ---- keys and strings -----------------------------------------------------

// The oldest waiting key: "" when none, one byte, or a zero byte and the
// scan code of an extended key. Never waits.
std::string key_read_buffered();
std::string string_of_code(std::int32_t code);
// -1 when true, 0 when false.
std::int32_t string_equal(const std::string& a, const std::string& b);
std::int32_t string_not_equal(const std::string& a, const std::string& b);

// ---- time and random numbers ----------------------------------------------

// Seconds since midnight: without an accuracy to the nearest tick of 1/18.2 s
// in single precision, with one to its nearest multiple in double precision.
double rt_timer_seconds(double accuracy, std::uint32_t flags);
void rnd_seed(double number, std::uint32_t kind);

// The next number of the 24-bit recurrence, k / 2^24 for k in 0 .. 2^24 - 1;
// every call draws one, whatever number it passes.
float rnd_next(float number, std::uint32_t flags);

std::int32_t rt_round_to_int32(float value);

// The lowest value has no positive counterpart: it gives the highest, the
// nearest absolute value there is, rather than overflowing.
inline std::int64_t rt_abs_int64(std::int64_t value) {
    if (value == INT64_MIN) return INT64_MAX;
    return value < 0 ? -value : value;
}

// ---- ports, indexes, errors, check points ---------------------------------

void rt_port_out(std::int32_t port, std::int32_t value);

// The index when it is below the count; otherwise error 9 is raised (and
// reported at the next check point) and the access falls on element 0.
std::uint64_t rt_check_index_failed();
inline std::uint64_t rt_check_index(std::uint64_t index, std::uint64_t count) {
    if (index < count) [[likely]] return index;
    return rt_check_index_failed();
}

void rt_raise_error(std::int32_t number);
void rt_statement_check(std::uint32_t statement, std::uint32_t include_line,
                        const char* include_file);
// Ends the program without a prompt; every caller sets program_ended first.
[[noreturn]] void rt_stop_program();
