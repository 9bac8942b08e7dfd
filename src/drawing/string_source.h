#pragma once

#include <cstddef>
#include <string_view>

#include "platform/line_bytes.h"

namespace keldrim {

// Bytes of a record held in memory, read the way a file is read: peek() gives the next byte
// (0 to 255) or -1 at the end; a Ctrl-Z (code 26) ends the bytes.
class StringSource {
 public:
  explicit StringSource(std::string_view bytes)
      : bytes_(bytes.substr(0, bytesBeforeCtrlZ(bytes))) {}
  int peek() const {
    if (pos_ >= bytes_.size()) return -1;
    return static_cast<unsigned char>(bytes_[pos_]);
  }
  void advance() { ++pos_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// A record line taken apart into its fields, as the element's records are. A field read from it
// is measured first, in a copy of the source, and then read into room of its size, so that a
// long text grows no second copy of itself on its way in.
class RecordLineSource : public StringSource {
 public:
  using StringSource::StringSource;
};

}  // namespace keldrim
