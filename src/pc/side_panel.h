#pragma once
// The panel of lines the program offers beside the PC screen, and how a frontend fits it into
// the room it has there.
#include <cstddef>
#include <string>
#include <vector>

namespace pc {

// The panel in one or more forms, the fullest first, each a list of lines (CP437): a frontend
// shows the first form that fits its room, so that a smaller room gets a compact form whole
// rather than the full one cut short.
using PanelForms = std::vector<std::vector<std::string>>;

// The lines to show in a room of `width` columns and `rows` rows: the first form whose lines,
// wrapped to the width (wrapIndented), take at most `rows`; where none does, the last one's,
// cut after `rows`.
std::vector<std::string> fitPanel(const PanelForms& forms, std::size_t width, std::size_t rows);

}  // namespace pc
