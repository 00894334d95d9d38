#pragma once
// Whole writes to a descriptor, and a stream buffer on one that keeps why its first write failed:
// a stream says only that it failed, and errno has long changed by the time anyone asks.
#include <array>
#include <streambuf>
#include <string_view>

namespace pc {

// Writes all of `bytes`, retrying after interruptions; false with errno set when a write fails
// (EIO when one writes nothing).
bool writeAll(int fd, std::string_view bytes);

class DescriptorOutput : public std::streambuf {
 public:
  explicit DescriptorOutput(int fd) : fd_(fd) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }
  ~DescriptorOutput() override { drain(); }  // not sync(): no virtual call while destroyed
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;

  // errno of the first write that failed; 0 while none has.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool drain();  // writes out what the buffer holds

  int fd_;
  int error_ = 0;
  std::array<char, 8192> buffer_{};  // as much as stdio writes at once
};

}  // namespace pc
