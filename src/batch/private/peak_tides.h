#pragma once
// The tide's state at the instants a command reports, for a place within reach of a tide
// station (the nearest within 10 km); nothing for any other place, nor in the Vermont edition,
// whose outputs stay as they were.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/place.h"
#include "places/editions/editions.h"
#include "tides/prediction.h"

namespace qb::batch {

class PeakTides {
 public:
  // The high and low waters of the place's station over [from, to), with a day's margin either
  // side so that every instant inside has a high or low water before and after it.
  PeakTides(const Place& place, const Edition& edition, std::int64_t from, std::int64_t to);

  bool coastal() const { return !events_.empty(); }

  // "rising", "falling", "high" or "low" (within an hour of one); nothing inland.
  std::optional<std::string> stateAt(std::int64_t time) const;

 private:
  std::vector<tides::TideEvent> events_;
};

}  // namespace qb::batch
