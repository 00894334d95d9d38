#pragma once
// The profile, "userpro.fil" (or the file the run was given): the selection, printer model,
// output port and special places kept from one run to the next. A settings line, a heading line, then one
// fixed-width line per special place. The file is outside input: whatever it holds, loading
// ends with valid AppState values, replacing what cannot be used by defaults without a word.
#include <cstdio>
#include <string>

#include "places/place_database.h"

namespace qb {

inline constexpr const char* profileFileName = "userpro.fil";

// The profile file every function below reads and writes: profileFileName in the current folder
// unless the run chose another (--profile FILE, or the settings folder's, places/profile_location.h).
const std::string& profilePath();
void setProfilePath(const std::string& path);

// Empties the special place list, reads the profile if there is one, validates the selection
// and resolves the current place.
void loadProfile(const PlaceDatabase& places);
// The same from an open file (nullptr: no file); the file stays open.
void loadProfileFrom(const PlaceDatabase& places, std::FILE* file);

// The profile's text for the present AppState, in the exact file format.
std::string profileText();

// Whether a new profile can be created where it is kept, making the settings folder on first
// use. Checked at start-up without touching an existing profile, which stays whole until the new
// one replaces it. When the profile's own path is refused (another user's link in a shared
// folder), `problem` says so.
bool profileWritable(std::string& problem);

// Removes the new profiles and probe files that a killed run left beside the profile (only
// those; see pc/whole_file.h). Called once at start-up.
void removeProfileLeftovers();

// Writes the profile to a new file beside it, flushes it to disk and renames it over
// "userpro.fil" (over the file it links to, when it is a symbolic link), so a failure at any
// point leaves the old profile as it was and a power cut cannot bring the old one back.
bool saveProfile();

// Output port names the port menu can produce: "LPT1"-"LPT3", "COM1"-"COM4", "F" + four
// digits + ".DAT".
bool isValidOutputPort(const std::string& port);

}  // namespace qb
