#include "places/editions/editions.h"

namespace qb {

namespace {

const Edition allEditions[] = {
    {"vt", placeDatabase, "userpro.fil"},
    {"nh", nhPlaceDatabase, "userpro-nh.fil"},
    {"ct", ctPlaceDatabase, "userpro-ct.fil"},
    {"ri", riPlaceDatabase, "userpro-ri.fil"},
};

}  // namespace

std::span<const Edition> editions() { return allEditions; }

const Edition* findEdition(std::string_view code) {
  for (const Edition& e : allEditions) {
    if (e.code == code) return &e;
  }
  return nullptr;
}

}  // namespace qb
