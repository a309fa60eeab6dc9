// keys_tests.cpp: the key buffer as the program reads it, and the string
// operations on key strings.
#include "tests/screen/screen_fixture.h"

namespace {

TEST_F(FreshRuntime, BufferKeeps15KeysInOrderAndDropsTheNext) {
    for (int i = 0; i < 14; ++i) EXPECT_TRUE(rt::key_press(static_cast<std::uint8_t>('a' + i), 0)) << i;
    EXPECT_TRUE(rt::key_press(0, 0x48));  // an extended key: up arrow
    EXPECT_FALSE(rt::key_press('z', 0));  // the 16th finds the buffer full
    EXPECT_EQ(rt::keys_waiting(), 15);
    EXPECT_TRUE(check_pending.load());

    for (int i = 0; i < 14; ++i) EXPECT_EQ(key_read_buffered(), std::string(1, static_cast<char>('a' + i)));
    EXPECT_EQ(key_read_buffered(), std::string("\0\x48", 2));
    EXPECT_EQ(key_read_buffered(), "");

    // Room again once read, also across the end of the ring.
    EXPECT_TRUE(rt::key_press(0, 0));
    EXPECT_TRUE(rt::key_press('q', 0x10));
    EXPECT_EQ(key_read_buffered(), std::string("\0\0", 2));
    EXPECT_EQ(key_read_buffered(), "q");
}

TEST_F(FreshRuntime, KeyEndingAPauseIsConsumed) {
    rt::pause_press();
    EXPECT_TRUE(program_paused.load());
    EXPECT_FALSE(rt::key_press('x', 0x2D));
    EXPECT_FALSE(program_paused.load());
    EXPECT_EQ(rt::keys_waiting(), 0);
    EXPECT_TRUE(rt::key_press('y', 0x15));
    EXPECT_EQ(key_read_buffered(), "y");
}

TEST_F(FreshRuntime, PendingErrorHidesKeysWithoutTakingThem) {
    rt::key_press('k', 0);
    rt_raise_error(ERROR_SUBSCRIPT_OUT_OF_RANGE);
    EXPECT_EQ(key_read_buffered(), "");
    EXPECT_EQ(rt::keys_waiting(), 1);
    pending_error.store(0);
    EXPECT_EQ(key_read_buffered(), "k");
}

TEST_F(FreshRuntime, IdleHookRunsOncePerEmptyPoll) {
    int polls = 0;
    rt::set_idle_hook([&polls] {
        if (++polls == 2) rt::key_press('!', 0);
    });
    EXPECT_EQ(key_read_buffered(), "");
    EXPECT_EQ(key_read_buffered(), "");
    EXPECT_EQ(key_read_buffered(), "!");
    EXPECT_EQ(polls, 2);
}

TEST_F(FreshRuntime, StringsOfCodesAndComparisons) {
    EXPECT_EQ(string_of_code(0), std::string(1, '\0'));
    EXPECT_EQ(string_of_code(255), "\xFF");
    EXPECT_EQ(pending_error.load(), 0);
    EXPECT_EQ(string_of_code(256), "");
    EXPECT_EQ(pending_error.exchange(0), ERROR_ILLEGAL_FUNCTION_CALL);
    EXPECT_EQ(string_of_code(-1), "");
    EXPECT_EQ(pending_error.exchange(0), ERROR_ILLEGAL_FUNCTION_CALL);

    struct Pair {
        std::string a, b;
        int equal;
    };
    const Pair pairs[] = {{"", "", -1}, {"a", "a", -1}, {"a", "A", 0}, {"a", "ab", 0},
                          {std::string("\0a", 2), std::string("\0b", 2), 0}, {"", std::string(1, '\0'), 0}};
    for (const Pair& p : pairs) {
        EXPECT_EQ(string_equal(p.a, p.b), p.equal) << p.a << " / " << p.b;
        EXPECT_EQ(string_not_equal(p.a, p.b), p.equal == 0 ? -1 : 0) << p.a << " / " << p.b;
    }
}

}  // namespace
