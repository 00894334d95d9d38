#include "print/private/print_output.h"

#include <algorithm>
#include <utility>

namespace qb {

namespace {

std::uint8_t reversed(std::uint8_t v) {
  v = static_cast<std::uint8_t>((v & 0xF0) >> 4 | (v & 0x0F) << 4);
  v = static_cast<std::uint8_t>((v & 0xCC) >> 2 | (v & 0x33) << 2);
  return static_cast<std::uint8_t>((v & 0xAA) >> 1 | (v & 0x55) << 1);
}

}  // namespace

PrintOutput::PrintOutput(const PrinterModel& model, Writer write)
    : model_(model),
      write_(std::move(write)),
      coding_(model.reverseBits != 0 || model.shift != 0 || model.orMask != 0 ||
              model.addValue != 0 || model.doubledByte != 0) {}

void PrintOutput::sendByte(std::uint8_t value) {
  buffer_[used_++] = value;
  if (used_ == buffer_.size()) flushOutput();
}

void PrintOutput::sendCoded(std::uint8_t value) {
  if (!coding_) {
    sendByte(value);
    return;
  }
  unsigned v = value;
  if (model_.reverseBits != 0) v = reversed(static_cast<std::uint8_t>(v));
  if (model_.shift != 0) v <<= model_.shift;
  v = (v | model_.orMask) + model_.addValue;
  // The doubled byte is compared before the value is cut to 8 bits.
  if (v != 0 && v == model_.doubledByte) sendByte(static_cast<std::uint8_t>(v));
  sendByte(static_cast<std::uint8_t>(v & 0xFF));
}

void PrintOutput::sendCoded(std::span<const std::uint8_t> values) {
  if (coding_) {
    for (std::uint8_t v : values) sendCoded(v);
    return;
  }
  // Uncoded bytes go into the buffer in pieces, each up to its end.
  while (!values.empty()) {
    const std::size_t n = std::min(values.size(), buffer_.size() - used_);
    std::copy_n(values.begin(), n, buffer_.begin() + used_);
    used_ += n;
    values = values.subspan(n);
    if (used_ == buffer_.size()) flushOutput();
  }
}

void PrintOutput::flushOutput() {
  if (used_ != 0 && failure_ == Failure::none) {
    if (write_(std::span(buffer_.data(), used_)) != used_) markFailed(Failure::shortWrite);
  }
  used_ = 0;
}

}  // namespace qb
