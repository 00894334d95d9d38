#pragma once
// The main menu's "Assign a printer and output port": the 124 printer models in six pages of
// 22, then the output the chart is printed on. Nothing is sent to a printer here.
namespace qb {

// Sets AppState's printerModel and outputPort when the user picks both a model and an output;
// Esc on any page or a model page left without a port leaves both as they were. The caller
// redraws the printer line afterwards.
void selectPrinter();

}  // namespace qb
