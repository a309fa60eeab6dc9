// modes_tests.cpp: the screen modes, their palettes, the refused modes and
// pages, the text grid and the VGA ports.
#include "tests/screen/screen_fixture.h"

namespace {

using test_support::page_matches;

TEST_F(FreshRuntime, StartScreenIsTheTextModeWithTheClassicColours) {
    const auto page = rt::snapshot();
    EXPECT_EQ(page.mode, 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(page.palette[i], rt::default_palette()[i]) << i;
    EXPECT_EQ(page.text_row, 1);
    EXPECT_EQ(page.text_column, 1);
}

TEST_F(FreshRuntime, NewModeGivesAClearedPageWithItsPalette) {
    set_mode(13);
    draw_line_box(0, 0, 319, 199, 40, KIND_FILLED_BOX, 0, LINE_ABSOLUTE_WITH_COLOUR);
    locate(7, 9);
    set_mode(1);
    auto page = rt::snapshot();
    EXPECT_EQ(page.mode, 1);
    EXPECT_TRUE(page_matches(page, 0, 0, {std::string(320, '.')}, {{'.', 0}}));
    EXPECT_TRUE(page_matches(page, 0, 199, {std::string(320, '.')}, {{'.', 0}}));
    EXPECT_EQ(page.palette[0], 0x000000u);
    EXPECT_EQ(page.palette[1], 0x00AAAAu);
    EXPECT_EQ(page.palette[2], 0xAA00AAu);
    EXPECT_EQ(page.palette[3], 0xAAAAAAu);
    EXPECT_EQ(page.text_row, 1);
    EXPECT_EQ(page.text_column, 1);
    EXPECT_EQ(page.cursor_x, 160.0f);
    EXPECT_EQ(page.cursor_y, 100.0f);

    set_mode(13);
    EXPECT_EQ(rt::snapshot().palette, rt::default_palette());
}

TEST_F(FreshRuntime, SameModeKeepsPixelsPaletteAndCursors) {
    set_mode(1);
    draw_line_box(3, 4, 10, 12, 2, KIND_FILLED_BOX, 0, LINE_ABSOLUTE_WITH_COLOUR);
    rt_port_out(0x3C8, 1);
    for (int v : {10, 20, 30}) rt_port_out(0x3C9, v);
    locate(6, 40);
    text_print("A", 0);
    const auto before = rt::snapshot();
    set_mode(1);
    screen_set_width(0, 40, 25, 0, 0, WIDTH_COLUMNS_GIVEN | WIDTH_ROWS_GIVEN);
    const auto after = rt::snapshot();
    EXPECT_EQ(after.pixels, before.pixels);
    EXPECT_EQ(after.palette, before.palette);
    EXPECT_EQ(after.version, before.version);
    EXPECT_EQ(after.text_row, 6);
    EXPECT_EQ(after.text_column, 40);
    EXPECT_TRUE(after.pending_wrap);
    EXPECT_EQ(after.cursor_x, 10.0f);
    EXPECT_EQ(pending_error.load(), 0);
}

struct RefusedMode {
    int mode, active_page, visual_page;
    std::uint32_t flags;
};
void PrintTo(const RefusedMode& c, std::ostream* out) {
    *out << "mode " << c.mode << " pages " << c.active_page << "/" << c.visual_page << " flags " << c.flags;
}

class RefusedModes : public FreshRuntime, public ::testing::WithParamInterface<RefusedMode> {};

TEST_P(RefusedModes, RaiseFiveAndChangeNothing) {
    const RefusedMode& c = GetParam();
    set_mode(1);
    draw_line_box(3, 4, 10, 12, 2, KIND_FILLED_BOX, 0, LINE_ABSOLUTE_WITH_COLOUR);
    const auto before = rt::snapshot();
    screen_set_mode(c.mode, 0, c.active_page, c.visual_page, 0, c.flags);
    EXPECT_EQ(pending_error.load(), ERROR_ILLEGAL_FUNCTION_CALL);
    const auto after = rt::snapshot();
    EXPECT_EQ(after.mode, 1);
    EXPECT_EQ(after.pixels, before.pixels);
    EXPECT_EQ(after.version, before.version);
    EXPECT_EQ(after.cursor_x, before.cursor_x);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RefusedModes,
    ::testing::Values(RefusedMode{-1, 0, 0, MODE_GIVEN}, RefusedMode{2, 0, 0, MODE_GIVEN},
                      RefusedMode{3, 0, 0, MODE_GIVEN}, RefusedMode{4, 0, 0, MODE_GIVEN},
                      RefusedMode{5, 0, 0, MODE_GIVEN}, RefusedMode{6, 0, 0, MODE_GIVEN},
                      RefusedMode{7, 0, 0, MODE_GIVEN}, RefusedMode{9, 0, 0, MODE_GIVEN},
                      RefusedMode{12, 0, 0, MODE_GIVEN}, RefusedMode{14, 0, 0, MODE_GIVEN},
                      RefusedMode{13, 1, 0, MODE_GIVEN | MODE_ACTIVE_PAGE_GIVEN},
                      RefusedMode{1, 0, 1, MODE_GIVEN | MODE_VISUAL_PAGE_GIVEN},
                      RefusedMode{0, 2, 0, MODE_ACTIVE_PAGE_GIVEN}));

TEST_F(FreshRuntime, OnlyThe40By25GridIsOffered) {
    screen_set_width(0, 40, 0, 0, 0, WIDTH_COLUMNS_GIVEN);
    EXPECT_EQ(pending_error.exchange(0), 0);
    screen_set_width(0, 80, 25, 0, 0, WIDTH_COLUMNS_GIVEN | WIDTH_ROWS_GIVEN);
    EXPECT_EQ(pending_error.exchange(0), ERROR_ILLEGAL_FUNCTION_CALL);
    screen_set_width(0, 40, 0, 0, 0, WIDTH_COLUMNS_GIVEN | WIDTH_ROWS_GIVEN);
    EXPECT_EQ(pending_error.exchange(0), ERROR_ILLEGAL_FUNCTION_CALL);
}

TEST_F(FreshRuntime, PaletteDataPortSetsEntriesInTurn) {
    set_mode(13);
    const auto before = rt::snapshot();
    rt_port_out(0x3C8 + 65536, 5 + 256);  // port and value wrap
    for (int v : {63, 0, 0, 0, 0x2A, 63 + 64}) rt_port_out(0x3C9, v);
    const auto after = rt::snapshot();
    EXPECT_EQ(after.palette[5], 0xFF0000u);
    EXPECT_EQ(after.palette[6], 0x00AAFFu);
    EXPECT_EQ(after.palette[7], before.palette[7]);
    EXPECT_NE(after.version, before.version);
    EXPECT_EQ(pending_error.load(), 0);
}

// The blink setting and the palette read index show nothing on the page;
// they are kept for whoever asks.
TEST_F(FreshRuntime, AttributeAndReadIndexPortsKeepTheirSettingsAndShowNothing) {
    set_mode(13);
    const auto before = rt::snapshot();
    struct Write {
        int port, value;
        rt::PortSettings expected;
    };
    const Write writes[] = {
        {0x3C0, 0xFF, {8, 0}},
        {0x3C0, 0xF7, {0, 0}},           // only bit 3 counts
        {0x3C0 + 65536, 0x108, {8, 0}},  // port and value wrap
        {0x3C7, 0x1AB, {8, 0xAB}},
        {0x3D8, 46, {8, 0xAB}},  // the game's write to the mode-control port
    };
    for (const Write& w : writes) {
        rt_port_out(w.port, w.value);
        const rt::PortSettings got = rt::port_settings();
        EXPECT_EQ(got.blink, w.expected.blink) << std::hex << w.port << " " << w.value;
        EXPECT_EQ(got.palette_read_index, w.expected.palette_read_index) << std::hex << w.port << " " << w.value;
    }
    const auto after = rt::snapshot();
    EXPECT_EQ(after.pixels, before.pixels);
    EXPECT_EQ(after.palette, before.palette);
    EXPECT_EQ(after.version, before.version);
    EXPECT_EQ(pending_error.load(), 0);

    // The read index is not the write index: data still goes to entry 9.
    rt_port_out(0x3C8, 9);
    rt_port_out(0x3C7, 2);
    for (int v : {0x2A, 0, 0}) rt_port_out(0x3C9, v);
    EXPECT_EQ(rt::snapshot().palette[9], 0xAA0000u);
    EXPECT_EQ(rt::snapshot().palette[2], before.palette[2]);

    set_mode(1);  // a new page starts with the ports cleared
    EXPECT_EQ(rt::port_settings().blink, 0);
    EXPECT_EQ(rt::port_settings().palette_read_index, 0);
}

}  // namespace
