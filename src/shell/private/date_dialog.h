#pragma once
// The date of the prediction: a month and day of predictionYear, taken from the clock at
// start-up and changed with the month menu and the calendar.
#include <optional>
#include <string>

#include "screen/number_entry.h"

namespace qb {

// month and day from the clock (its year ignored), then firstWeekday.
void setTodayDate();
// The dialog of the main menu's "Set the date for the predictions".
void setDateDialog();
// firstWeekday for the current month of predictionYear.
void computeFirstWeekday();
void drawCalendar();
void redrawCalendar();
// Writes the current day into its calendar cell with attr; returns its two characters.
std::string showCalendarDay(int attr);
// The window of the dialog's day field, which a move writes the day into too; none while the
// calendar stands alone.
inline constexpr int noDayField = -1;
// Moves the selected day (CalendarMove::none only marks it) and returns it with its month's
// length.
CalendarDay moveCalendarDay(CalendarMove move, int dayField = noDayField);
// Selects the day shown at a screen cell of the calendar, as a move does, and returns it;
// nothing when no day of the month is shown there.
std::optional<CalendarDay> pickCalendarDay(int screenRow, int screenCol, int dayField = noDayField);

}  // namespace qb
