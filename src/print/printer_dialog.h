#pragma once
// The main menu's "Assign a printer and output port": the 124 printer models in six pages of
// 22, then the output the chart is printed on. Nothing is sent to a printer here.
#include <optional>

#include "common/calendar.h"
#include "print/printer_choice.h"

namespace qb {

// The model and output the user picks, both; nothing after Esc on any page or a model page
// left without a port. `date` names the date file the output menu offers ("F0916.DAT").
std::optional<PrinterChoice> selectPrinter(const LocalDate& date);

}  // namespace qb
