#pragma once
// A fresh PC for a test, driven by a key script through the headless frontend.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "frontend/headless/headless_host.h"
#include "frontend/headless/key_script.h"
#include "pc/machine.h"

namespace qb::testing {

// Installs a fresh machine driven by the given script text (which must parse), on a host that
// lasts until the next one is installed.
inline headless::HeadlessHost& installHeadlessMachine(std::string_view script,
                                                      pc::MachineConfig config = {},
                                                      std::int64_t clock = 0) {
  static std::unique_ptr<headless::HeadlessHost> host;
  std::string error;
  auto tokens = headless::parseKeyScript(script, error);
  if (!tokens) throw std::invalid_argument("key script: " + error);
  // The machine refers to its host; drop the old machine before the old host.
  pc::installMachine(nullptr);
  host = std::make_unique<headless::HeadlessHost>(std::move(*tokens), "", clock);
  pc::installMachine(std::make_unique<pc::Machine>(*host, config));
  return *host;
}

}  // namespace qb::testing
