#pragma once

#include <string>
#include <string_view>

#include "platform/failure.h"

namespace keldrim {

// How one comma-separated field ends. A drawing's records end a line at CR (with the LF after
// it); the response file, written with any editor, also ends an item at a lone LF.
struct FieldRules {
  bool loneLineFeedEndsField = false;
};

// Bytes of a record held in memory, read the way a file is read: peek() gives the next byte
// (0 to 255) or -1 at the end; a Ctrl-Z (code 26) ends the bytes.
class StringSource {
 public:
  explicit StringSource(std::string_view bytes) : bytes_(bytes) {}
  int peek() const {
    if (pos_ >= bytes_.size() || bytes_[pos_] == '\x1a') return -1;
    return static_cast<unsigned char>(bytes_[pos_]);
  }
  void advance() { ++pos_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// Reads the next comma-separated field from `source` (anything with int peek() and
// void advance(), such as StringSource or InputFile). Blanks before it are skipped; a field in
// double quotes holds everything up to the closing quote; an unquoted field runs to a comma or
// a carriage return, loses its leading tabs, its trailing blanks and any line feed within it
// (with a CR right after that LF); NUL bytes are dropped. The separator after the field is
// consumed. Throws Failure ("Input past end of file") when only blanks are left.
template <class Source>
std::string readField(Source& source, FieldRules rules = {});

// True when nothing but blanks is left in `source` (so a further readField would fail).
template <class Source>
bool onlyBlanksLeft(Source& source);

}  // namespace keldrim

#include "drawing/field_reader_impl.h"
