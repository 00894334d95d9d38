// quillbrook printers: the printer models with the numbers that --printer and the profile use.
#include <cstdio>
#include <ostream>
#include <string>

#include "batch/private/command.h"
#include "print/printer_models.h"

namespace qb::batch {

int runPrinters(Args args, const Context& context) {
  constexpr std::string_view usage =
      "Usage: quillbrook printers\n"
      "\n"
      "Lists the printer models, one a line: the number that 'quillbrook print\n"
      "--printer N' takes, the model's name and its resolution in dots per inch.\n"
      "\n";
  if (const int status = readCommandLine(context, "printers", args, {}, {usage}))
    return status < 0 ? 0 : status;
  for (int i = 0; i < printerModelCount; ++i) {
    const PrinterModel& model = printerModelAt(i);
    std::string name(model.name.data());
    name.erase(name.find_last_not_of(' ') + 1);
    char line[80];
    std::snprintf(line, sizeof line, "%3d  %-24s  %dx%d dpi\n", i, name.c_str(),
                  int{model.horizontalDpi}, int{model.verticalDpi});
    context.out << line;
  }
  return 0;
}

}  // namespace qb::batch
