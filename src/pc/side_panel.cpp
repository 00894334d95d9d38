#include "pc/side_panel.h"

#include "pc/text_wrap.h"

namespace pc {

std::vector<std::string> fitPanel(const PanelForms& forms, std::size_t width, std::size_t rows) {
  std::vector<std::string> lines;
  for (const std::vector<std::string>& form : forms) {
    lines = wrapIndented(form, width);
    if (lines.size() <= rows) return lines;
  }
  if (lines.size() > rows) lines.resize(rows);
  return lines;
}

}  // namespace pc
