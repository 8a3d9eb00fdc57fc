// gearsim's standard output is a result like a file: a write that failed (a full disk, a closed
// pipe, /dev/full) must end the command with status 1 and a message giving the system's reason,
// never status 0 and a truncated document.
#pragma once

#include <array>
#include <ostream>
#include <stdexcept>
#include <streambuf>

namespace gearsim::cli {

// The output could not be written: gearsim prints the message and exits with status 1.
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A buffer that writes to a file descriptor and keeps the system's reason for the first write
// that failed; after that it takes nothing more, so the stream using it fails at once.
class CheckedFileBuffer : public std::streambuf {
 public:
  explicit CheckedFileBuffer(int fd) : fd_(fd) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }
  ~CheckedFileBuffer() override { sync(); }
  CheckedFileBuffer(const CheckedFileBuffer&) = delete;
  CheckedFileBuffer& operator=(const CheckedFileBuffer&) = delete;

  // errno of the first failed write, 0 while every write succeeded.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Drain();

  int fd_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_{};
};

// While it lives, std::cout writes to standard output through a CheckedFileBuffer.
class CheckedStandardOutput {
 public:
  CheckedStandardOutput();
  ~CheckedStandardOutput();
  CheckedStandardOutput(const CheckedStandardOutput&) = delete;
  CheckedStandardOutput& operator=(const CheckedStandardOutput&) = delete;

 private:
  CheckedFileBuffer buffer_;
  std::streambuf* previous_;
};

// Throws OutputError with the reason once `out` has failed. A long output calls it as it goes,
// so that it stops at the first failed write.
void CheckWritten(const std::ostream& out);

// Flushes std::cout, then CheckWritten: the last check of every command.
void FlushStandardOutput();

}  // namespace gearsim::cli
