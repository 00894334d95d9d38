#include "chart/chart_layout.h"

#include <array>

namespace qb {

namespace {

// clang-format off
constexpr std::array<ChartLayout, 3> layouts{{
  //  scale title sTop sBot best axis tTop short long digit sep  mid  curve mLbl base mTop mTxt mBot sTop sTxt sBot bLine mLine frame title leader
  {   -76,  0,    18,  25,  25,  33,  34,  35,   36,  37,   44,  110, 153,  171, 177, 179, 178, 185, 186, 185, 191, 192,  192,   8,    9,    5},
  {  -122,  3,    41,  48,  62,  71,  72,  76,   81,  86,   91,  194, 244,  309, 316, 318, 319, 327, 328, 329, 337, 338,  340,   10,   16,    0},
  {  -183,  4,    49,  56,  70,  79,  80,  84,   89,  94,   99,  263, 366,  439, 446, 448, 449, 457, 458, 459, 467, 468,  470,   10,   16,    0},
}};
// clang-format on

}  // namespace

ChartMode chartModeFor(int maxY) {
  if (maxY <= 200) return ChartMode::lines200;
  if (maxY <= 350) return ChartMode::lines350;
  return ChartMode::lines480;
}

const ChartLayout& chartLayout(ChartMode mode) { return layouts[static_cast<int>(mode)]; }

}  // namespace qb
