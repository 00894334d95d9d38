#pragma once
// The current place of AppState: its selection, and the place fields that follow from it. The
// place dialogs and the shell keep the two in step through these.
#include "places/place_database.h"

namespace qb {

// AppState's region, area and place indices.
PlaceSelection currentSelection();

// Sets AppState's area name, place name, latitude, longitude and time zone from its region,
// area and place indices, which the caller has validated or taken from a menu.
void resolveCurrentPlace(const PlaceDatabase& places);

// Makes the selection AppState's and resolves it.
void selectCurrentPlace(const PlaceDatabase& places, const PlaceSelection& selection);

}  // namespace qb
