#include "golden.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "frontend/headless/headless_host.h"

namespace qb::testing {

namespace {

std::string goldenPath(const std::string& name, const std::string& ext) {
  return std::string(QB_SOURCE_DIR) + "/tests/golden/" + name + ext;
}

bool readFile(const std::string& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  content = s.str();
  return true;
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream s(text);
  for (std::string line; std::getline(s, line);) out.push_back(line);
  return out;
}

// The differing lines, numbered from 0 as screen rows are.
std::string diff(const std::string& expected, const std::string& actual) {
  auto e = lines(expected), a = lines(actual);
  std::ostringstream out;
  for (std::size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
    std::string el = i < e.size() ? e[i] : "", al = i < a.size() ? a[i] : "";
    if (el != al) out << "row " << i << "\n  expected |" << el << "|\n  actual   |" << al << "|\n";
  }
  return out.str();
}

}  // namespace

::testing::AssertionResult matchesGoldenScreen(const std::string& name) {
  std::string text = headless::screenText(pc::machine()),
              attrs = headless::screenAttrs(pc::machine());
  if (const char* update = std::getenv("QB_UPDATE_GOLDEN"); update && *update == '1') {
    writeFile(goldenPath(name, ".txt"), text);
    writeFile(goldenPath(name, ".attr"), attrs);
    return ::testing::AssertionSuccess();
  }
  std::string wantText, wantAttrs;
  if (!readFile(goldenPath(name, ".txt"), wantText) ||
      !readFile(goldenPath(name, ".attr"), wantAttrs))
    return ::testing::AssertionFailure()
           << "no golden screen " << name << " (run with QB_UPDATE_GOLDEN=1 to create it)";
  if (text == wantText && attrs == wantAttrs) return ::testing::AssertionSuccess();
  writeFile(goldenPath(name, ".actual.txt"), text);
  writeFile(goldenPath(name, ".actual.attr"), attrs);
  return ::testing::AssertionFailure() << "screen " << name << " differs from its golden file:\n"
                                       << diff(wantText, text) << diff(wantAttrs, attrs);
}

}  // namespace qb::testing
