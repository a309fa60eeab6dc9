// clock.cpp: the time of day, the random-number seed and the rounding of
// numbers to integers.
#include <bit>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "screen/runtime_internal.h"

namespace rt::detail {
namespace {

std::uint32_t rnd_state = 0x50000;  // program thread only

double start_time_of_day = 0;  // seconds since midnight when the runtime was reset
std::chrono::steady_clock::time_point start_instant;
bool clock_frozen = false;

constexpr double SECONDS_A_DAY = 86400;

double local_time_of_day() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t whole = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    const double fraction =
        std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

}  // namespace

void reset_clock(const Options& options) {
    rnd_state = 0x50000;
    start_time_of_day = options.time_of_day >= 0 ? options.time_of_day : local_time_of_day();
    start_instant = std::chrono::steady_clock::now();
    clock_frozen = options.clock_frozen;
}

}  // namespace rt::detail

using namespace rt::detail;

std::uint32_t rt::rnd_state() { return detail::rnd_state; }

double rt_timer_seconds(double accuracy, std::uint32_t flags) {
    if (error_pending()) return 0;
    const double elapsed =
        clock_frozen ? 0.0 : std::chrono::duration<double>(std::chrono::steady_clock::now() - start_instant).count();
    const double now = std::fmod(start_time_of_day + elapsed, SECONDS_A_DAY);
    // The clock's own ticks, held in single precision: the game seeds its
    // numbers from exactly this value.
    if ((flags & TIMER_ACCURACY_GIVEN) == 0) return static_cast<float>(std::round(now * 18.2) / 18.2);
    if (!(accuracy > 0)) {
        rt_raise_error(ERROR_ILLEGAL_FUNCTION_CALL);
        return 0;
    }
    return std::round(now / accuracy) * accuracy;
}

float rnd_next(float, std::uint32_t) {
    if (error_pending()) return 0.0f;
    rnd_state = (rnd_state * 16598013u + 12820163u) & 0xFFFFFFu;
    return static_cast<float>(rnd_state) * (1.0f / 16777216.0f);
}

void rnd_seed(double number, std::uint32_t kind) {
    // Without a number there is nothing to seed from: no prompt is offered.
    if (error_pending() || (kind & SEED_NUMBER_GIVEN) == 0) return;
    const auto upper = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(number) >> 32);
    const std::uint32_t folded = (upper >> 16) ^ (upper & 0xFFFFu);
    rnd_state = (rnd_state & 0xFFu) | (folded << 8);
}

// Nearest, ties to even. Values beyond the 32-bit range saturate to its ends;
// NaN gives the lowest value, as the processor's own conversion does.
std::int32_t rt_round_to_int32(float value) {
    if (std::isnan(value)) return std::numeric_limits<std::int32_t>::min();
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::nearbyint(value));
}
