#include "chart/private/species.h"

#include <cassert>
#include <utility>

namespace qb {

// clang-format off
const std::array<SpeciesSeason, speciesCount> speciesSeasonTable{{
  {"Catfish",         {{{0, 2, 1},   {97, 25, 6},   {133, 80, -5},  {157, 50, 0},  {168, 50, 5},  {210, 100, -4}, {312, 2, 0},  {365, 2, 0}}}},
  {"Crappie",         {{{0, 10, 0},  {37, 10, 13},  {68, 90, -3},   {174, 20, 0},  {221, 20, 4},  {248, 50, -5},  {278, 10, 0}, {365, 10, 0}}}},
  {"Largemouth Bass", {{{0, 10, 0},  {37, 10, 4},   {113, 90, -6},  {174, 5, 0},   {248, 5, 3},   {300, 50, -4},  {350, 5, 0},  {365, 5, 0}}}},
  {"Striped Bass",    {{{0, 80, -2}, {133, 25, 10}, {151, 70, 0},   {210, 70, 0},  {265, 70, -6}, {290, 30, 6},   {332, 90, 0}, {365, 90, 0}}}},
  {"Sunfish",         {{{0, 2, 0},   {84, 2, 8},    {133, 95, -6},  {181, 25, 0},  {234, 25, 3},  {265, 50, -8},  {290, 2, 0},  {365, 2, 0}}}},
  {"Trout",           {{{0, 50, 0},  {43, 50, 80},  {45, 90, -3},   {181, 0, 0},   {299, 0, 90},  {304, 90, -2},  {332, 75, -3}, {365, 50, 0}}}},
  {"Walleye",         {{{0, 30, 3},  {68, 80, -5},  {133, 5, -1},   {151, 2, 0},   {151, 2, 0},   {151, 2, 0},    {300, 2, 1},  {365, 25, 0}}}},
  {"White Bass",      {{{0, 20, 0},  {51, 20, 7},   {97, 95, -4},   {168, 25, 0},  {234, 25, 2},  {265, 40, -6},  {290, 2, 0},  {365, 2, 0}}}},
}};
// clang-format on

std::int16_t speciesLevel(int s, int day) {
  const auto& points = speciesSeasonTable[s].points;
  int k = 0;
  while (k < 8 && points[k].day < day) ++k;
  // Every species starts at day 0 and day is at least 2, so there is a point before k.
  assert(k > 0);
  const SeasonPoint& p = points[k - 1];
  auto product =
      static_cast<std::int16_t>((day - p.day) * p.slope);  // 16-bit, as the table was made for
  int level = p.level + product / 4;
  return static_cast<std::int16_t>(level < 0 ? 0 : level);
}

std::array<RankedSpecies, speciesCount> rankSpecies(int day) {
  std::array<RankedSpecies, speciesCount> ranked;
  for (int s = 0; s < speciesCount; ++s)
    ranked[s] = {speciesSeasonTable[s].name, speciesLevel(s, day)};
  // Neighbour swaps until nothing moves: a stable sort, so equal levels keep table order.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int r = 0; r + 1 < speciesCount; ++r)
      if (ranked[r].level < ranked[r + 1].level) {
        std::swap(ranked[r], ranked[r + 1]);
        swapped = true;
      }
  }
  return ranked;
}

}  // namespace qb
