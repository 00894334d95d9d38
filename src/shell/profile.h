#pragma once
// The profile, "userpro.fil" (or the file the run was given): the selection, printer model,
// output port and special places kept from one run to the next. A settings line, a heading line,
// then one fixed-width line per special place. The file is outside input: whatever it holds,
// loading ends with valid AppState values, replacing what cannot be used by defaults without a
// word.
#include <string>
#include <string_view>

#include "places/place_database.h"

namespace qb {

inline constexpr const char* profileFileName = "userpro.fil";

// The profile file every function below reads and writes: profileFileName in the current folder
// unless the run chose another (--profile FILE, or the settings folder's,
// places/profile_location.h).
const std::string& profilePath();
void setProfilePath(const std::string& path);

// How the profile loaded.
enum class ProfileLoad {
  whole,    // as it is (or there was none): saving it again loses nothing
  partly,   // with something that could not be used, replaced by a default or dropped
  refused,  // not read (larger than 1 MB), and to be left as it is
};

// Empties the special place list, reads the profile if there is one, validates the selection
// and resolves the current place. A profile that loads only partly is kept once as NAME.bak
// beside it by the next saveProfile; one that is refused is not read (`problem` says why) and
// must not be saved over.
ProfileLoad loadProfile(const PlaceDatabase& places, std::string& problem);
// The same from the file's text.
void loadProfileText(const PlaceDatabase& places, std::string_view text);

// The profile's text for the present AppState, in the exact file format.
std::string profileText();

// Whether a new profile can be created where it is kept, making the settings folder on first
// use, and an existing one is this user's to write (not read-only). Checked at start-up without
// touching an existing profile, which stays whole until the new one replaces it.
bool profileWritable();

// Removes the new profiles and probe files that a killed run left beside the profile (only
// those; see pc/whole_file.h). Called once at start-up.
void removeProfileLeftovers();

// Writes the profile to a new file beside it, flushes it to disk and renames it over
// "userpro.fil" (over the file it links to, when it is a symbolic link), so a failure at any
// point leaves the old profile as it was and a power cut cannot bring the old one back. When it
// replaces a profile that loaded only partly, the old one is first kept as NAME.bak (unless
// that name is taken: it is then left as it is), and `note` says so in a line for the user.
bool saveProfile(std::string& note);

// The profile's path in full, as messages name it wherever the run was started from.
std::string shownProfilePath();

// Output port names the port menu can produce: "LPT1"-"LPT3", "COM1"-"COM4", "F" + four
// digits + ".DAT".
bool isValidOutputPort(const std::string& port);

}  // namespace qb
