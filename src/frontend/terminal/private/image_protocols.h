#pragma once
// The two ways a terminal can be sent a real picture: DEC sixel graphics, and the kitty
// graphics protocol (zlib-compressed RGB, base64, in chunks). Both take a grid of PC colour
// indexes 0..15 and return the escape sequence to write, to be drawn at the cursor.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/terminal/private/block_scaler.h"  // for GridSize

namespace qb::terminal {

// A sixel picture of exactly `size` pixels in the PC's 16-colour palette.
std::string sixelImage(const std::vector<std::uint8_t>& points, GridSize size);

// How a kitty picture reaches the terminal. Inside tmux each command goes in tmux's passthrough
// form to the terminal outside, and the picture shows where its placeholder cells are: tmux keeps
// and draws those as text, so the picture stays in its pane whatever tmux redraws.
enum class KittyRoute { direct, tmux };

// The id of our one picture; also the 256-colour index its placeholder cells are written in
// (above the first 16, which tmux may pass on in their short SGR forms).
inline constexpr int kittyPictureId = 167;
// The most rows and columns placeholder cells can number.
inline constexpr int kittyPlaceholderLimit = 297;

// A kitty picture of `size` pixels, shown scaled over `cells` terminal cells: at the cursor, which
// stays where it is, or (tmux) where the placeholder cells are. The terminal sends no reply. The
// picture replaces the previous one. Empty when the picture could not be packed.
std::string kittyImage(const std::vector<std::uint8_t>& points, GridSize size, GridSize cells,
                       KittyRoute route = KittyRoute::direct);
// Removes our picture from a kitty terminal.
std::string kittyDelete(KittyRoute route = KittyRoute::direct);
// Row `row` of `cols` placeholder cells (UTF-8), to be written in the foreground colour
// kittyPictureId; row and cols below kittyPlaceholderLimit.
std::string kittyPlaceholderRow(int row, int cols);

// One escape sequence in tmux's passthrough form, which tmux hands unchanged to the terminal
// outside it when the pane's allow-passthrough is on.
std::string tmuxPassthrough(std::string_view sequence);

}  // namespace qb::terminal
