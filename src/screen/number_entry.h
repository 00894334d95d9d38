#pragma once
// Whole numbers typed into a field of a window, with an optional range check whose refusal is
// shown in the window's bottom border (" Out of Range, Rekey "), and a calendar mode in which
// the arrow keys and the mouse move the selected day of the date dialog instead of typing.
//
// Keys come from readKeyEvent with mouse motion on and are compared without regard to their
// extended flag: the letters H, M, P and K have the codes of the arrow keys and act like them.
#include <functional>
#include <optional>

#include "screen/attributes.h"
#include "screen/key_event.h"

namespace qb {

// White on brown: the field, its digits and its blanks.
inline constexpr int fieldAttr = attr::whiteOnBrown;
inline constexpr char fillChar = ' ';

// Calendar moves. The shell's date dialog installs its day mover (moveCalendarDay) here, so
// that the field can move the selected day without this library depending on the shell. The
// mover marks the day on the calendar, may move to another month, writes the day into the field
// and returns the day it selected; direction none only shows the current day.
enum class CalendarMove {
  none,
  up,     // a week earlier
  right,  // the next day
  down,   // a week later
  left,   // the day before
};
// The day a calendar move selected and the length of its month.
struct CalendarDay {
  int day;
  int monthLength;
};
using CalendarMover = std::function<CalendarDay(CalendarMove move)>;
// Installs the mover calendar mode calls; nullptr removes it (calendar keys then move nothing).
void setCalendarMover(CalendarMover mover);
// With a mouse that points, a click in calendar mode goes to the picker the date dialog
// installs (pickCalendarDay): it selects the day shown at that screen cell, as a move does,
// and the field returns it; nothing when no day is there. A click where no day is, and any
// pointer move, do nothing.
using CalendarPicker = std::function<std::optional<CalendarDay>(int screenRow, int screenCol)>;
void setCalendarPicker(CalendarPicker picker);
// A key calendar mode leaves unused (no digit, move, Backspace, Enter or Esc) goes first to the
// handler the date dialog installs: true when it took the key (the month's ratings), which then
// counts for nothing else, and the field's cursor is put back where it was.
using CalendarKeyHandler = std::function<bool(const KeyEvent& key)>;
void setCalendarKeyHandler(CalendarKeyHandler handler);

// Shows `defaultValue` in the field of `width` cells at the window's inner (row, col) and reads
// digits until Enter. Returns the typed number; with nothing typed, the day the calendar selected
// when the last key other than a digit or Backspace was a calendar move, else `defaultValue`.
// std::nullopt when the user pressed Esc. A digit beyond `width` beeps; the first digit wipes the
// default.
std::optional<int> enterNumber(int win, int row, int col, int width, int defaultValue,
                               bool calendarMode);

// enterNumber until the value lies in min..max (in calendar mode: 1 to the length of the month
// the calendar shows, which calendar moves may have changed); each refusal shows " Out of Range,
// Rekey " centred in the bottom border and asks again from the default, and the next entry redraws
// the border in the single-line style. With min equal to max returns `defaultValue` without showing
// anything. std::nullopt when the user pressed Esc, a value apart from every number the field
// can accept.
std::optional<int> enterNumberInRange(int win, int row, int col, int width, int min, int max,
                                      int defaultValue, bool calendarMode);

}  // namespace qb
