#include "drawing/file_window.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/line_bytes.h"

namespace keldrim {
namespace {

constexpr std::size_t kPage = 4096;
// Large enough that each block of copied lines goes to the disk in one write of its own.
constexpr std::size_t kWindow = std::size_t{1} << 20;

// The system copies between the file and memory several times slower when the destination lies
// 1 to 31 bytes past the source within a page. Reads land at the same place in a page as their
// file offset, unless the writes out of the window would then copy at that distance: the bytes
// are then moved back so that each copy keeps at least this distance.
constexpr std::size_t kSlowDistance = 32;

std::size_t placementSkew(std::uint64_t outputLead) {
  const std::size_t lead = static_cast<std::size_t>(outputLead % kPage);
  if (lead == 0 || lead >= kSlowDistance) return 0;
  return lead + kPage - kSlowDistance;
}

std::size_t roundUpToPage(std::size_t size) {
  return (size + kPage - 1) / kPage * kPage;
}

// A small drawing (every block of a batch) takes a window of its own size, with room for one
// byte more and for a start within a page, so that the first read already finds the end.
std::size_t firstCapacity(InputFile& input, std::uint64_t start) {
  const std::uint64_t size = input.size();
  const std::uint64_t left = size - std::min(size, start);
  if (left + 1 + kPage >= kWindow) return kWindow;
  return roundUpToPage(static_cast<std::size_t>(left + 1)) + kPage;
}

}  // namespace

FileWindow::FileWindow(InputFile& input, std::uint64_t start, CtrlZ ctrlZ)
    : input_(input),
      ctrlZ_(ctrlZ),
      readOffset_(start),
      offset_(start),
      buffer_(firstCapacity(input, start)),
      data_(buffer_.data()) {}

void FileWindow::readMore(std::size_t keep, std::uint64_t outputLead) {
  offset_ += keep;
  if (ended_) {
    data_ += keep;
    length_ -= keep;
    return;
  }
  const std::size_t kept = length_ - keep;
  // The new bytes start where their file offset (plus the skew) falls in a page; the kept
  // bytes end right there.
  const std::size_t inPage =
      static_cast<std::size_t>((readOffset_ + placementSkew(outputLead)) % kPage);
  std::size_t fresh = roundUpToPage(kept) + inPage;
  moveKept(keep, kept, fresh);
  length_ = kept;
  const std::size_t wanted = buffer_.size() - fresh;
  char* into = buffer_.data() + fresh;
  std::size_t got = input_.readAt(readOffset_, into, wanted);
  readOffset_ += got;
  // readAt comes back short only at the end of the file.
  if (got < wanted) ended_ = true;
  // The first Ctrl-Z is the end of the drawing: whatever follows it is never seen.
  if (ctrlZ_ == CtrlZ::kCut) {
    if (const void* ctrlZ = std::memchr(into, kCtrlZ, got)) {
      got = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - into);
      ended_ = true;
    }
  }
  length_ += got;
}

void FileWindow::endAt(std::size_t index) {
  length_ = index;
  ended_ = true;
}

// A window that the kept bytes would leave less than half free grows first.
void FileWindow::moveKept(std::size_t keep, std::size_t kept, std::size_t fresh) {
  char* moved = nullptr;
  if (buffer_.size() - std::min(buffer_.size(), fresh) < buffer_.size() / 2) {
    PageBuffer larger(std::max(buffer_.size(), fresh) * 2);
    moved = larger.data() + (fresh - kept);
    if (kept > 0) std::memcpy(moved, data_ + keep, kept);
    buffer_ = std::move(larger);
  } else {
    moved = buffer_.data() + (fresh - kept);
    if (kept > 0) std::memmove(moved, data_ + keep, kept);
  }
  data_ = moved;
}

}  // namespace keldrim
