#pragma once
// A stream buffer that writes to a descriptor and keeps why its first write failed: a stream
// says only that it failed, and errno has long changed by the time anyone asks.
#include <array>
#include <streambuf>

namespace pc {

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
