#pragma once
// The colours the window shows, as 0xAARRGGBB.
#include <array>
#include <cstdint>

namespace qb::window {

// The 16 colours of the PC's standard text and EGA/VGA palette.
inline constexpr std::array<std::uint32_t, 16> standardPalette = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

// A green monochrome monitor: dark, normal and bright intensity.
inline constexpr std::uint32_t monoBlack = 0xFF000000;
inline constexpr std::uint32_t monoNormal = 0xFF00AA00;
inline constexpr std::uint32_t monoBright = 0xFF55FF55;

// CGA 640x200 shows pixel value 1 in white.
inline constexpr std::uint32_t cgaWhite = 0xFFFFFFFF;

}  // namespace qb::window
