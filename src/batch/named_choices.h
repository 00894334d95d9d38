#pragma once
// The option values that name one of a few choices: the edition and the graphics adapter. Each
// returns the choice, or nothing with a one-line reason in error.
#include <optional>
#include <string>

#include "pc/machine.h"  // for Adapter
#include "places/editions/editions.h"

namespace qb::batch {

// "vt", "nh", "ct" or "ri".
const Edition* parseEdition(const std::string& text, std::string& error);

// "vga", "ega" or "cga".
std::optional<pc::Adapter> parseAdapter(const std::string& text, std::string& error);

}  // namespace qb::batch
