#pragma once
// Where everything of the chart goes, per screen height. All x positions assume a screen
// 640 pixels wide; these are the y positions (and two sizes) that differ between the
// 200-, 350- and 480-line screens.
#include <cstdint>

namespace qb {

enum class ChartMode { lines200 = 0, lines350 = 1, lines480 = 2 };

struct ChartLayout {
  std::int16_t scalePercent;     // rating-scale pixels per unit x 100 (negative: up the screen)
  std::int16_t titleSize;        // character size of the program title
  std::int16_t statusTop;        // top of the status line, and y of its text
  std::int16_t statusBottom;     // bottom of the status line, and y of the day names
  std::int16_t bestY;            // y of "Best"
  std::int16_t axisLineY;        // line above the time axis; top end of the cursor
  std::int16_t tickTop;          // top of every hour tick
  std::int16_t shortTickBottom;  // bottom of short ticks
  std::int16_t longTickBottom;   // bottom of long ticks; y of "M" and "N"
  std::int16_t digitY;           // y of "4" and "8"
  std::int16_t separatorTop;     // top of the thick midnight separator
  std::int16_t ratingMidY;       // y of rating 50
  std::int16_t curveHeight;      // height factor of the smoothed curve
  std::int16_t moonLabelY;       // y of "MOON"
  std::int16_t baseline;         // curve baseline; bottom of separators and of the cursor
  std::int16_t moonBarTop;
  std::int16_t moonTextY;  // y of the moon's "Rise", "Set" and times
  std::int16_t moonBarBottom;
  std::int16_t sunBarTop;
  std::int16_t sunTextY;  // y of "SUN" and of the sun's "Rise", "Set" and times
  std::int16_t sunBarBottom;
  std::int16_t bottomLineY;  // line across the chart near the bottom
  std::int16_t moonLineY;    // y of the moon facts line
};

ChartMode chartModeFor(int maxY);
const ChartLayout& chartLayout(ChartMode mode);

}  // namespace qb
