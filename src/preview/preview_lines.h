#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace keldrim {

// One line of a drawing as the preview sees it: at most its first kHeadBytes bytes, without
// its line end, and whether the line went on beyond them.
struct PreviewLine {
  std::string_view text;
  bool cut = false;
};

// Walks a drawing's lines from its start by the drawing rules (a line ends at a CR, a LF right
// after it belongs to that end, a lone LF does not end a line, the first Ctrl-Z ends the file,
// bytes after the last line end make one more line), in large blocks, keeping no more of a
// line than its head: the rest of a long line is skipped unread. Every line walk of the
// preview goes through this one class.
class PreviewLines {
 public:
  // The most of a line that is kept.
  static constexpr std::size_t kHeadBytes = 64 * 1024;
  // Bytes read from the file at a time.
  static constexpr std::size_t kBlockBytes = 256 * 1024;

  // Starts at the first byte of `file`, which must stay open while lines are read.
  explicit PreviewLines(InputFile& file);

  // The next line; false at the end. The text stays valid until the next call.
  bool next(PreviewLine& line);

 private:
  bool fill();  // the next block of the file; false at its end
  bool haveBytes() { return pos_ < end_ || fill(); }

  InputFile& file_;
  PageBuffer block_{kBlockBytes};
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::uint64_t blockOffset_ = 0;   // file offset of block_[end_]
  bool ended_ = false;              // a Ctrl-Z or the end of the file was reached
  bool lineFeedMayFollow_ = false;  // the last line ended at a CR, so a LF next belongs to it
  std::string head_;                // a line's head when it runs across blocks
};

}  // namespace keldrim
