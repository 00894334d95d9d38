#pragma once
// The month's ratings for the current place, opened from the date dialog's calendar: each day of
// the month the calendar shows with its stars, the day it marks highlighted, and the month's best
// days ranked with their best periods. A window in the toolkit's colours over the dialog; Esc
// closes it and the calendar is as it was.
#include "screen/key_event.h"

namespace qb {

// The calendar's handler of its unused keys: the month ratings key (day_panel.h, either case)
// shows the month's ratings until Esc and is taken; any other key is not.
bool monthRatingsOnKey(const KeyEvent& key);

}  // namespace qb
