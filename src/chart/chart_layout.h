#pragma once
// Where everything of the chart goes. Every screen is 640 pixels wide, so the x positions are
// the same for all (chartX); the y positions and a few sizes differ between the 200-, 350- and
// 480-line screens (chartLayout).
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
  std::int16_t bottomLineY;   // line across the chart near the bottom
  std::int16_t moonLineY;     // y of the moon facts line
  std::int16_t frameTop;      // top of the frame round the chart, under the heading
  std::int16_t titleY;        // y of the program title
  std::int16_t leaderOffset;  // added to the y where a species' leader starts
};

ChartMode chartModeFor(int maxY);
const ChartLayout& chartLayout(ChartMode mode);

// The x positions, and the few y positions, that every screen shares. "From the right" values
// are subtracted from the screen's last column.
struct ChartX {
  int headingY = 0;              // "Chart of ... Predictions { year }", centred
  int frameInset = 1;            // lines across the chart and the status line stay this far inside
  int curveStart = 1;            // the curve starts on the baseline here
  int timeCentreFromRight = 34;  // the cursor's clock time and "Working", centred
  int timeTop = 18;              // their y, and the top of the part they share
  int timeBottom = 25;
  int timeClearFromRight = 66;  // the shared part, left and right ends
  int timeClearEndFromRight = 2;
  int dayNameOffset = 35;       // a day's name begins this far right of its midnight
  int firstSeparator = 50;      // midnights left of this get no separator
  int firstMidnight = 80;       // windows that end left of this get no times
  int lastMoonTimeStart = 560;  // a moon window starting right of this gets no set time
  int moonRiseTime = 22;        // the moon's rise time, right of the window's start
  int moonRiseLabel = -22;      // "Rise", centred, from the window's start
  int sunRiseTime = 16;
  int sunRiseLabel = -26;
  int setTime = -24;       // a set time, from the window's end (moon and sun)
  int setLabel = 16;       // "Set", centred, from the window's end
  int moonLabelLeft = 58;  // "MOON" at both ends, centred
  int moonLabelRight = 582;
  int sunLabelLeft = 54;  // "SUN" at both ends, centred
  int sunLabelRight = 586;
  int scaleMark = 2;  // the dot at the top of the rating scale
  int bestX = 4;
  int scaleNumberX = 3;
  int legendBoxLeft = 550;  // the box a species' name stands in
  int legendBoxRight = 562;
  int legendNamesEnd = 636;  // names end here, at the longest name's width
  int leaderStart = 80;      // a leader starts at the species' rating
  int leaderRunEnd = 546;    // its flat part ends here, less the name width and 10 a rank
  int leaderEnd = 626;       // it ends here, less the name width, at the name
};

inline constexpr ChartX chartX{};

}  // namespace qb
