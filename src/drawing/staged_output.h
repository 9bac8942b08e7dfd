#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "platform/file_system.h"

namespace keldrim {

// Gathers many small pieces of output (lines put in a new order) in a page-aligned buffer of
// its own and hands them to the output file a full buffer at a time, which the file writes
// straight through: a piece costs a copy, not a call into the file.
class StagedOutput {
 public:
  // Without an output nothing is written.
  explicit StagedOutput(OutputFile* output);

  void write(std::string_view bytes) {
    if (used_ + bytes.size() <= buffer_.size()) {
      if (!bytes.empty()) std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
      used_ += bytes.size();
      return;
    }
    writeAcross(bytes);
  }

  void writeLine(std::string_view line) {
    write(line);
    write("\r\n");
  }

  // Hands over what is gathered.
  void flush();

 private:
  void writeAcross(std::string_view bytes);

  OutputFile* output_;
  PageBuffer buffer_;
  std::size_t used_ = 0;
};

}  // namespace keldrim
