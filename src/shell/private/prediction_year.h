#pragma once
// The year of the interactive run's predictions, which runProgram is given: every date the
// shell shows or charts lies in it.
namespace qb {

int predictionYear();
void setPredictionYear(int year);

// The length of a month (0 = January, as AppState counts) of predictionYear.
int daysInMonth(int month);

}  // namespace qb
