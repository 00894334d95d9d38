#pragma once
// The seasonal activity of eight fish species, for the chart's legend: each species has eight
// points (day of the year, level 0..100, slope in quarter levels a day) and its level on a
// day continues the last point at or before it along that point's slope.
#include <array>
#include <cstdint>

namespace qb {

struct SeasonPoint {
  std::int16_t day;
  std::uint8_t level;
  std::int8_t slope;  // quarter level units per day
};

struct SpeciesSeason {
  const char* name;  // at most 15 characters
  std::array<SeasonPoint, 8> points;
};

inline constexpr int speciesCount = 8;
extern const std::array<SpeciesSeason, speciesCount> speciesSeasonTable;

// Level of species s (index into the table) on `day`, the chart's day value: never below 0,
// with no upper limit. A day past the last point (365) keeps the last point's level.
std::int16_t speciesLevel(int s, int day);

struct RankedSpecies {
  const char* name;
  std::int16_t level;
};
// All species on `day`, highest level first; equal levels keep table order.
std::array<RankedSpecies, speciesCount> rankSpecies(int day);

}  // namespace qb
