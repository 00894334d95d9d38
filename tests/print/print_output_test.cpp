#include "print/private/print_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace qb {
namespace {

std::string coded(int model, std::initializer_list<std::uint8_t> bytes) {
  std::string written;
  PrintOutput out(printerModelAt(model), [&](std::span<const std::uint8_t> b) {
    written.append(b.begin(), b.end());
    return b.size();
  });
  for (std::uint8_t b : bytes) out.sendCoded(b);
  out.flushOutput();
  return written;
}

TEST(PrintOutput, ByteCodingOfModels) {
  const struct {
    int model;
    std::initializer_list<std::uint8_t> in;
    std::string out;
  } cases[] = {
      {1, {0x01, 0x0F}, "\x80\xF0"},                  // reversed bits
      {64, {0xC0, 0x00, 0x03}, "\x03\x03\x00\xC0"s},  // reversed, 03h doubled, 00h once
      {0, {0x03, 0x00}, "\x03\x00"s},                 // no coding at all
      {7, {0x05}, "\x45"},                            // or 40h
      {26, {0x01, 0xFF}, "\xA0\x1F"},                 // reversed, add 20h, cut to 8 bits
      {33, {0x20}, "\x43"},                           // reversed, add 3Fh: the sixel offset
      {114, {0x01, 0x7F}, "\x80\xFC"},                // reversed, shift 1, or 80h
      {101, {0x00, 0x7F}, "\x80\x7E"},                // reversed, add 80h
  };
  for (const auto& c : cases) EXPECT_EQ(coded(c.model, c.in), c.out) << "model " << c.model;
}

TEST(PrintOutput, WritesWholeBlocksAndStopsAfterAShortWrite) {
  std::vector<std::size_t> blocks;
  std::size_t accept = 1024;
  PrintOutput out(printerModelAt(0), [&](std::span<const std::uint8_t> b) {
    blocks.push_back(b.size());
    return std::min(b.size(), accept);
  });
  for (int i = 0; i < 1500; ++i) out.sendByte(1);
  out.flushOutput();
  EXPECT_EQ(blocks, (std::vector<std::size_t>{1024, 476}));
  EXPECT_EQ(out.failure(), PrintOutput::Failure::none);

  accept = 0;
  out.sendByte(2);
  out.flushOutput();
  EXPECT_EQ(out.failure(), PrintOutput::Failure::shortWrite);
  for (int i = 0; i < 2000; ++i) out.sendByte(3);
  out.flushOutput();
  EXPECT_EQ(blocks.size(), 3u);  // nothing more is written once the job has failed
}

}  // namespace
}  // namespace qb
