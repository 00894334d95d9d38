#include "places/dialogs/private/dialog_support.h"

#include <cctype>

#include "common/place.h"
#include "pc/services.h"
#include "screen/message_box.h"
#include "state/app_state.h"

namespace qb {

int askKey(std::string_view text) {
  const KeyEvent key = messageBox(text);
  return key.extended ? 0 : std::toupper(key.code);
}

int readPlainKey() {
  const int key = pc::getch();
  if (key != 0) return key;
  pc::getch();
  return 0;
}

std::vector<std::string> specialPlaceItems() {
  const SpecialPlaceList& list = app().specialPlaces;
  std::vector<std::string> items;
  for (int i = 0; i < list.count; ++i) {
    const std::string& name = list.slots[i].name;
    const bool markedLikeAMenuCode = name.starts_with('#') || name.starts_with('-');
    items.push_back(markedLikeAMenuCode ? " " + name : name);
  }
  return items;
}

}  // namespace qb
