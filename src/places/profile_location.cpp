#include "places/profile_location.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace qb {

namespace {

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  const passwd* user = ::getpwuid(::getuid());
  return user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/' ? user->pw_dir : "";
}

std::string parentOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos || slash == 0 ? "" : path.substr(0, slash);
}

bool makeFolder(const std::string& folder) {
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

std::string settingsFolder() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') {
    return std::string(config) + "/quillbrook";
  }
  const std::string home = homeFolder();
  return home.empty() ? "" : home + "/.config/quillbrook";
}

std::string defaultProfilePath(const std::string& fileName) {
  struct stat here;
  if (::lstat(fileName.c_str(), &here) == 0) return fileName;
  const std::string folder = settingsFolder();
  return folder.empty() ? fileName : folder + "/" + fileName;
}

bool makeSettingsFolderFor(const std::string& path) {
  const std::string folder = settingsFolder();
  if (folder.empty() || parentOf(path) != folder) return true;
  struct stat existing;
  if (::stat(folder.c_str(), &existing) == 0) return true;
  // Every missing folder on the way is made for the user alone, as the XDG rules ask.
  for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
       slash = folder.find('/', slash + 1)) {
    if (!makeFolder(folder.substr(0, slash))) return false;
  }
  return makeFolder(folder);
}

}  // namespace qb
