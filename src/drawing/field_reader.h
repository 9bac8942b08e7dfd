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
// (0 to 255) or -1 at the end; a Ctrl-Z (code 26) ends the bytes. `end` follows `bytes`, as a
// line end follows a record line that is held without it.
class StringSource {
 public:
  explicit StringSource(std::string_view bytes, std::string_view end = {})
      : bytes_(bytes), end_(end) {}
  int peek() const {
    const char* at = pos_ < bytes_.size()                 ? &bytes_[pos_]
                     : pos_ - bytes_.size() < end_.size() ? &end_[pos_ - bytes_.size()]
                                                          : nullptr;
    if (at == nullptr || *at == '\x1a') return -1;
    return static_cast<unsigned char>(*at);
  }
  void advance() { ++pos_; }

 private:
  std::string_view bytes_;
  std::string_view end_;
  std::size_t pos_ = 0;
};

// A record line held without its line end, read with it, as the element's records are taken
// apart. A field read from it is measured first, in a copy of the source, and then read into
// room of its size, so that a long text grows no second copy of itself on its way in.
class RecordLineSource : public StringSource {
 public:
  explicit RecordLineSource(std::string_view line) : StringSource(line, "\r\n") {}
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
