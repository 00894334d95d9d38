#include "shell/private/prediction_year.h"

#include "common/calendar.h"

namespace qb {

namespace {
int year = 1994;
}  // namespace

int predictionYear() { return year; }
void setPredictionYear(int value) { year = value; }

int daysInMonth(int month) { return lengthOfMonth(year, month + 1); }

}  // namespace qb
