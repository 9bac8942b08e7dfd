#pragma once

#include <cstddef>
#include <string_view>

namespace keldrim {

// A line in a buffer of a drawing's bytes: its text and the first byte after its line end.
struct LineSpan {
  std::size_t text = 0;
  std::size_t textEnd = 0;
  std::size_t next = 0;
  // The line end is CR LF (two bytes after the text end only when a CR and a LF stand there),
  // so the line goes out exactly as it stands.
  bool endsInReturnFeed() const { return next == textEnd + 2; }
};

// True when the `length` bytes of a line's text begin with `tag` (not empty). Byte by byte:
// most lines differ in their first byte, and a library call per line costs more than the
// compare.
inline bool startsWithTag(const char* text, std::size_t length, std::string_view tag) {
  if (length < tag.size() || text[0] != tag[0]) return false;
  for (std::size_t k = 1; k < tag.size(); ++k)
    if (text[k] != tag[k]) return false;
  return true;
}

}  // namespace keldrim
