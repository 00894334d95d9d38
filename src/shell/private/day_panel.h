#pragma once
// The panel beside the PC screen while the menus and the date dialog are shown: the current
// place's stars and best period on the current date (the day the calendar marks while it is
// open), for a frontend with room for it.

namespace qb {

enum class PanelScene {
  menus,
  calendar,  // also names the calendar's key for the month's ratings
};

// The key the calendar gives the month's ratings (either case).
inline constexpr char monthRatingsKey = 'R';

// Offers the panel of the current place and date (AppState) for the scene.
void offerDayPanel(PanelScene scene);

}  // namespace qb
