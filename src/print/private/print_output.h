#pragma once
// The byte stream of one print job: a 1024-byte buffer written out in blocks, the model's coding
// of graphics data bytes, and the job's failure mark.
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "print/printer_models.h"
#include "print/templates.h"

namespace qb {

class PrintOutput final : public ByteSink {
 public:
  // write receives each full block and the rest at flushOutput(); it returns how many bytes it
  // wrote.
  using Writer = std::function<std::size_t(std::span<const std::uint8_t>)>;
  PrintOutput(const PrinterModel& model, Writer write);

  // A byte as it is: command bytes and template expansions.
  void sendByte(std::uint8_t value) override;
  // A graphics data byte through the model's coding: bits reversed, shifted left, OR-ed, added
  // to, and sent twice when it equals the doubled byte, in that order. Only models with one of
  // those fields set code their bytes at all.
  void sendCoded(std::uint8_t value);
  // Graphics data bytes, each as sendCoded sends it.
  void sendCoded(std::span<const std::uint8_t> values);
  // Writes what the buffer holds.
  void flushOutput();

  static constexpr std::size_t blockSize = 1024;

  enum class Failure { none, shortWrite, badTemplate };
  // The job's first failure. A short write or markFailed() fails the job; from then on nothing
  // more is written, though the job runs to its end.
  Failure failure() const { return failure_; }
  void markFailed(Failure why) {
    if (failure_ == Failure::none) failure_ = why;
  }

 private:
  const PrinterModel& model_;
  Writer write_;
  bool coding_;
  Failure failure_ = Failure::none;
  std::size_t used_ = 0;
  std::array<std::uint8_t, blockSize> buffer_{};
};

}  // namespace qb
