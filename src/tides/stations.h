#pragma once
// NOAA's tide stations of New Hampshire, Connecticut and Rhode Island, and Portland, Maine (the
// reference station of New Hampshire's subordinate stations): the table that
// scripts/generate_tides.py makes of data/noaa-tides/.
#include <span>
#include <string_view>

namespace qb::tides {

// One harmonic constant: NOAA's convention, the phase lag at Greenwich referred to UTC.
struct Harmonic {
  std::string_view constituent;  // a name of constituentDefs()
  double amplitudeM;
  double phaseDeg;
};

// How a subordinate station's high and low waters follow from its reference station's.
struct Offsets {
  std::string_view reference;   // the reference station's ID
  int highMinutes, lowMinutes;  // added to the reference's times
  bool ratio;                   // heights times high and low; otherwise plus them (metres)
  double high, low;
};

struct Station {
  std::string_view id;                  // NOAA's: "8452660"
  std::string_view name;                // NOAA's: "NEWPORT", "Bristol Ferry"
  std::string_view state;               // "NH", "CT", "RI" or "ME"
  double latitudeDeg;                   // north
  double longitudeDeg;                  // east (negative here)
  double meanSeaLevelM;                 // above mean lower low water, for a reference station
  std::span<const Harmonic> harmonics;  // empty for a subordinate station
  Offsets offsets;                      // a subordinate station's

  bool subordinate() const { return harmonics.empty(); }
};

// In the order of their IDs.
std::span<const Station> stations();

}  // namespace qb::tides
