#include "batch/named_choices.h"

#include <cctype>

namespace qb::batch {

const Edition* parseEdition(const std::string& text, std::string& error) {
  // The states' postal codes are written in capitals as often as not: NH as nh.
  std::string code = text;
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const Edition* edition = findEdition(code);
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
