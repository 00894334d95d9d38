#pragma once
// The main menu's place dialogs. Each opens its windows over the main menu, works on AppState
// and closes everything it opened before it returns. Each returns whether the current place
// changed, so that the caller shows it (the status lines).

#include "places/place_database.h"

namespace qb {

// Walks regions, areas and places as three cascaded menus, opened on the current selection
// already unfolded; a place chosen becomes the current place.
bool pickPlace(const PlaceDatabase& places);

// Finds database places whose names sound like a typed text and makes the one chosen the
// current place. Sets menu colours of its own: the caller restores its own afterwards.
bool searchByName(const PlaceDatabase& places);

// Adds the user's own places (by miles from the current place or by degrees and minutes) and
// removes them; removing the current place selects another. Sets menu colours of its own: the
// caller restores its own afterwards.
bool manageSpecialPlaces(const PlaceDatabase& places);

}  // namespace qb
