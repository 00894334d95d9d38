#pragma once
// Where an edition's profile is kept when the command line names none: a desktop user starts
// the program from a menu or from any folder, and finds the same places and printer each time.
#include <string>

namespace qb {

// The folder this user's settings are kept in: $XDG_CONFIG_HOME/quillbrook, or
// ~/.config/quillbrook when that is unset or not an absolute path (as the XDG rules say).
// Empty when no home folder is known either.
std::string settingsFolder();

// The profile of a run without --profile: fileName in the current folder when something of that
// name is there (a folder kept per trip, and every profile of earlier versions), else fileName
// in the settings folder (the bare name when there is none).
std::string defaultProfilePath(const std::string& fileName);

// Makes the settings folder (mode 0700, as every folder missing on the way to it) when `path`
// lies in it and it is not there yet; true when nothing needed making or it was made.
bool makeSettingsFolderFor(const std::string& path);

}  // namespace qb
