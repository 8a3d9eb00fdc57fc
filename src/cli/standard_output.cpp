// Checked standard output.
#include "cli/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

namespace gearsim::cli {

// Sends everything between pbase and pptr, going on after a short write: with 65536 bytes pending
// and 4096 taken, the next call offers 61440.
bool CheckedFileBuffer::Drain() {
  const char* p = pbase();
  const char* const end = pptr();
  while (error_ == 0 && p < end) {
    const ssize_t n = ::write(fd_, p, static_cast<std::size_t>(end - p));
    if (n > 0) {
      p += n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A write that returns 0 sets no errno, so EIO stands in; without an error the loop would
      // never end.
      error_ = n < 0 ? errno : EIO;
    }
  }
  // Emptied even after a failure; otherwise the next drain would start again from bytes already
  // sent.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

// Called with eof, it only drains; not_eof then turns that eof into a value that means success.
CheckedFileBuffer::int_type CheckedFileBuffer::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int CheckedFileBuffer::sync() { return Drain() ? 0 : -1; }

CheckedStandardOutput::CheckedStandardOutput()
    : buffer_(STDOUT_FILENO), previous_(std::cout.rdbuf(&buffer_)) {}

CheckedStandardOutput::~CheckedStandardOutput() {
  // Must precede the rdbuf call, which detaches the buffer and also clears the stream's error
  // state.
  std::cout.flush();
  std::cout.rdbuf(previous_);
}

void CheckWritten(const std::ostream& out) {
  if (out) return;
  const auto* checked = dynamic_cast<const CheckedFileBuffer*>(out.rdbuf());
  const int error = checked ? checked->error() : 0;
  throw OutputError(std::string("cannot write the output: ") +
                    (error != 0 ? std::strerror(error) : "write failed"));
}

void FlushStandardOutput() {
  std::cout.flush();
  CheckWritten(std::cout);
}

}  // namespace gearsim::cli
