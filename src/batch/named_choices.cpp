#include "batch/named_choices.h"

namespace qb::batch {

const Edition* parseEdition(const std::string& text, std::string& error) {
  const Edition* edition = findEdition(text);
  if (!edition) error = "unknown edition '" + text + "' (vt, nh, ct or ri)";
  return edition;
}

std::optional<pc::Adapter> parseAdapter(const std::string& text, std::string& error) {
  if (text == "vga") return pc::Adapter::vga;
  if (text == "ega") return pc::Adapter::ega;
  if (text == "cga") return pc::Adapter::cga;
  error = "unknown adapter '" + text + "' (vga, ega or cga)";
  return std::nullopt;
}

}  // namespace qb::batch
