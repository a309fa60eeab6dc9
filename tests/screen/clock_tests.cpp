// clock_tests.cpp: the time of day, random numbers and their seed, and the
// rounding of numbers to integers.
#include <cmath>
#include <limits>

#include "tests/screen/screen_fixture.h"

namespace {

TEST_F(FreshRuntime, RandomSequenceFromTheStartState) {
    EXPECT_EQ(rt::rnd_state(), 0x50000u);
    // (state * 16598013 + 12820163) mod 2^24, worked out by hand.
    for (std::uint32_t expected : {0xB49EC3u, 0x888E7Au, 0x945B55u, 0x4A20C4u, 0x4D4C77u}) {
        const float r = rnd_next(0, 0);
        EXPECT_EQ(rt::rnd_state(), expected);
        EXPECT_EQ(r, static_cast<float>(expected) / 16777216.0f);
    }
}

TEST_F(FreshRuntime, SeedFoldsTheUpperHalfIntoBits8To23) {
    struct Case {
        double number;
        std::uint32_t folded;
    };
    // Upper 32 bits 0x3FF00000, 0x40C81CD6 and 0xBFE00000, halves xor-ed.
    for (const Case& c : {Case{1.0, 0x3FF0}, Case{12345.678, 0x5C1E}, Case{-0.5, 0xBFE0}}) {
        rt::reset(headless_options());
        rnd_next(0, 0);  // low byte 0xC3 now, which the seed keeps
        rnd_seed(c.number, SEED_NUMBER_GIVEN);
        EXPECT_EQ(rt::rnd_state(), (c.folded << 8) | 0xC3u) << c.number;
    }
    rnd_seed(1.0, 0);  // no number: nothing to seed from
    EXPECT_EQ(rt::rnd_state(), 0xBFE0C3u);

    rt::reset(headless_options());
    rnd_seed(1.0, SEED_NUMBER_GIVEN);
    EXPECT_EQ(rt::rnd_state(), 0x3FF000u);
    EXPECT_EQ(rnd_next(0, 0), static_cast<float>(0xC3CEC3) / 16777216.0f);
}

TEST_F(FreshRuntime, NothingIsDrawnWhileAnErrorIsPending) {
    rt_raise_error(ERROR_ILLEGAL_FUNCTION_CALL);
    EXPECT_EQ(rnd_next(0, 0), 0.0f);
    rnd_seed(1.0, SEED_NUMBER_GIVEN);
    EXPECT_EQ(rt::rnd_state(), 0x50000u);
    EXPECT_EQ(rt_timer_seconds(0, 0), 0.0f);
}

TEST(Timer, WithoutAccuracyTheNearestTickInSinglePrecision) {
    rt::reset(headless_options(1000.03));
    // 1000.03 s is 18200.5 ticks of 1/18.2 s: the nearest tick is 18201, and
    // the game seeds its numbers from that tick as a single-precision number.
    EXPECT_EQ(rt_timer_seconds(0, 0), static_cast<float>(18201 / 18.2));
    EXPECT_EQ(pending_error.load(), 0);
}

TEST(Timer, WithAccuracyTheNearestMultipleInDoublePrecision) {
    struct Case {
        double time_of_day, accuracy, expected;
    };
    const Case cases[] = {
        // Single precision would give 1234.56787109.
        {1234.56789012, 1e-6, 1234.56789},
        {1000.03, 0.001, 1000.03},
        {1000.03, 0.5, 1000.0},
        {1000.03, 7, 1001.0},  // 143 x 7: the nearest multiple lies above
        {0.3, 0.25, 0.25},
        {86400 + 3600.4, 1, 3600.0},  // past midnight: a new day
    };
    for (const Case& c : cases) {
        rt::reset(headless_options(c.time_of_day));
        EXPECT_DOUBLE_EQ(rt_timer_seconds(c.accuracy, TIMER_ACCURACY_GIVEN), c.expected)
            << c.time_of_day << " to " << c.accuracy;
        EXPECT_EQ(pending_error.load(), 0);
    }
}

TEST(Timer, AccuracyOfZeroOrLessRaisesFiveAndGivesZero) {
    for (const double accuracy : {0.0, -1.0}) {
        rt::reset(headless_options(1000.03));
        EXPECT_EQ(rt_timer_seconds(accuracy, TIMER_ACCURACY_GIVEN), 0.0) << accuracy;
        EXPECT_EQ(pending_error.load(), ERROR_ILLEGAL_FUNCTION_CALL) << accuracy;
    }
}

TEST(RoundToInt32, NearestTiesToEvenSaturating) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        float value;
        std::int32_t expected;
    };
    const Case cases[] = {{0.5f, 0},    {1.5f, 2},      {2.5f, 2},   {-0.5f, 0},  {-1.5f, -2}, {2.4f, 2},
                          {-2.6f, -3},  {8.0f, 8},      {3e9f, max}, {inf, max},  {-3e9f, min}, {-inf, min},
                          {nan, min},   {-2147483648.0f, min}};
    for (const Case& c : cases) EXPECT_EQ(rt_round_to_int32(c.value), c.expected) << c.value;
}

TEST(AbsInt64, NeverNegativeAndNeverOverflows) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    const std::int64_t cases[][2] = {{-63, 63}, {63, 63}, {0, 0}, {-max, max}, {max, max}, {min, max}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(rt_abs_int64(value), expected) << value;
}

}  // namespace
