#pragma once
// The main menu's place dialogs. Each opens its windows over the main menu, works on AppState
// and closes everything it opened before it returns.

namespace qb {

// Walks regions, areas and places as three cascaded menus, opened on the current selection
// already unfolded; a place chosen becomes the current place. Redraws the status lines however
// it ends.
void pickPlace();

// Finds database places whose names sound like a typed text and makes the one chosen the
// current place. Redraws the status lines when it showed its result menu. Sets menu colours of
// its own: the caller restores its own afterwards.
void searchByName();

// Adds the user's own places (by miles from the current place or by degrees and minutes) and
// removes them. Sets menu colours of its own: the caller restores its own afterwards.
void manageSpecialPlaces();

}  // namespace qb
