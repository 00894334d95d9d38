#include "common/place.h"

namespace qb {

double degMinToDegrees(DegMin value) { return value / 100 + (value % 100) / 60.0; }

std::string displayPlaceName(const std::string& name) {
  if (name.empty() || name[0] != '.') return name;
  const char* blanks = " \t\n\v\f\r";
  std::string rest = name.substr(1);
  auto first = rest.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  auto last = rest.find_last_not_of(blanks);
  return rest.substr(first, last - first + 1);
}

}  // namespace qb
