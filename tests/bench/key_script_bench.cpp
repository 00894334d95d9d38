// Parsing a key script of 4 MB: one long line costs what the same tokens on lines of their own
// do (the parser looks at each byte a bounded number of times).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "frontend/headless/key_script.h"

namespace {

// Keys, mouse tokens and text, about 4 MB; on lines of their own or all on one line.
std::string script(bool oneLine) {
  const std::string piece = "<Left><MouseMove 3 -4>ab<Snap s1><Enter>";
  std::string text;
  while (text.size() + piece.size() + 1 < qb::headless::maxKeyScriptBytes) {
    text += piece;
    if (!oneLine) text += '\n';
  }
  return text;
}

void parseKeyScript(benchmark::State& state) {
  const std::string text = script(state.range(0) != 0);
  for (auto _ : state) {
    std::string error;
    auto tokens = qb::headless::parseKeyScript(text, error);
    if (!tokens) std::abort();
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(parseKeyScript)->ArgName("oneLine")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
