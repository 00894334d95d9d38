#pragma once
// The window's icon, the picture of dist/quillbrook.svg (a fish under a crescent moon over the
// activity curve) drawn from the same shapes, for the window manager's task bar and switcher.
#include <cstdint>
#include <vector>

namespace qb {

inline constexpr int windowIconSize = 64;

// windowIconSize x windowIconSize pixels, rows from the top, each 0xAARRGGBB.
std::vector<std::uint32_t> windowIconPixels();

}  // namespace qb
