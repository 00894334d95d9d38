// quillbrook printers: the printer models with the numbers that --printer and the profile use.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "print/printer_models.h"

namespace qb::batch {

int runPrinters(const std::vector<std::string>& args) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << "Usage: quillbrook printers\n"
                 "\n"
                 "Lists the printer models, one a line: the number that 'quillbrook print\n"
                 "--printer N' takes, the model's name and its resolution in dots per inch.\n"
                 "\n"
                 "  --help              show this help and exit\n";
    return 0;
  }
  if (!args.empty()) {
    std::cerr << "quillbrook printers: unknown option '" << args[0] << "'\n";
    return 2;
  }
  for (int i = 0; i < printerModelCount; ++i) {
    const PrinterModel& model = printerModelAt(i);
    std::string name(model.name.data());
    name.erase(name.find_last_not_of(' ') + 1);
    char line[80];
    std::snprintf(line, sizeof line, "%3d  %-24s  %dx%d dpi\n", i, name.c_str(),
                  int{model.horizontalDpi}, int{model.verticalDpi});
    std::cout << line;
  }
  return 0;
}

}  // namespace qb::batch
