/*
 * Cuts the file into lines block by block. next() hands out a view straight into the block when a
 * whole line lies in it, and gathers the head in head_ otherwise; fill() overwrites the block,
 * which is why a line's text lasts only until the next call.
 */
#include "preview/preview_lines.h"

#include <algorithm>
#include <cstring>

#include "platform/line_bytes.h"

namespace keldrim {

PreviewLines::PreviewLines(InputFile& file) : file_(file) {
  head_.reserve(kHeadBytes);
}

bool PreviewLines::fill() {
  if (ended_) return false;
  pos_ = 0;
  end_ = file_.readAt(blockOffset_, block_.data(), block_.size());
  blockOffset_ += end_;
  if (end_ == 0) ended_ = true;
  return end_ != 0;
}

bool PreviewLines::next(PreviewLine& line) {
  // Done here rather than at the CR, because the LF may be the first byte of the next block.
  if (lineFeedMayFollow_ && haveBytes() && block_.data()[pos_] == kLineFeed) ++pos_;
  lineFeedMayFollow_ = false;
  line = PreviewLine{};
  head_.clear();
  bool acrossBlocks = false;
  bool started = false;
  while (haveBytes()) {
    const char* from = block_.data() + pos_;
    const std::size_t available = end_ - pos_;
    const char* stop = static_cast<const char*>(std::memchr(from, kCarriageReturn, available));
    std::size_t length = stop != nullptr ? static_cast<std::size_t>(stop - from) : available;
    if (const void* ctrlZ = std::memchr(from, kCtrlZ, length)) {
      length = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - from);
      stop = nullptr;
      ended_ = true;
    }
    // An empty line counts when its CR is there; a Ctrl-Z right at a line's start makes no line.
    started = started || length != 0 || stop != nullptr;
    const std::size_t room = kHeadBytes - std::min(kHeadBytes, head_.size());
    // With 60000 bytes kept and 10000 more found, room is 5536: that many are appended and the
    // line is cut.
    line.cut = line.cut || length > room;
    pos_ += length;
    if (ended_) end_ = pos_;  // nothing after the Ctrl-Z is read
    if (stop != nullptr) {
      ++pos_;
      lineFeedMayFollow_ = true;
      if (!acrossBlocks && !line.cut) {
        line.text = std::string_view(from, length);
        return true;
      }
      head_.append(from, std::min(length, room));
      line.text = head_;
      return true;
    }
    head_.append(from, std::min(length, room));
    acrossBlocks = true;
    if (ended_) break;
  }
  // The last line, without a line end of its own (or cut short by a Ctrl-Z).
  line.text = head_;
  return started;
}

}  // namespace keldrim
