// palette.h: the 256-colour default palette as the display adapter's 6-bit
// DAC holds it, and the widening of DAC values to 8-bit colour channels.
#pragma once

#include <cstdint>

#include "screen/runtime_control.h"

namespace rt::detail {

// 6-bit DAC value (0-63) to an 8-bit channel. Repeating the top bits in the
// bottom ones maps 0x15/0x2A/0x3F to 0x55/0xAA/0xFF exactly, as v * 255 / 63
// rounded does; a plain v * 4 would leave white at 0xFC.
constexpr std::uint8_t dac_to_8bit(unsigned v) {
    v &= 63u;
    return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

constexpr std::uint32_t dac_to_rgb(unsigned r, unsigned g, unsigned b) {
    return (std::uint32_t{dac_to_8bit(r)} << 16) | (std::uint32_t{dac_to_8bit(g)} << 8) | dac_to_8bit(b);
}

}  // namespace rt::detail
