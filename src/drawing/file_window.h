#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/file_system.h"

namespace keldrim {

// The bytes of a drawing from a start offset to its first Ctrl-Z or its end, seen a window at a
// time. The window keeps what its reader still needs and reads on into page-aligned room, which
// the system fills several times faster than a heap buffer; it grows only when what is kept
// leaves less than half of it free (a line longer than the window is still read whole).
class FileWindow {
 public:
  // A window that is not cut leaves finding the first Ctrl-Z to its reader, who may look for
  // it together with other bytes, and calls endAt() there.
  enum class CtrlZ { kCut, kLeftToReader };

  FileWindow(InputFile& input, std::uint64_t start, CtrlZ ctrlZ = CtrlZ::kCut);

  const char* bytes() const { return data_; }
  std::size_t length() const { return length_; }
  // The file offset of bytes()[0].
  std::uint64_t offset() const { return offset_; }
  // True when the window reaches the first Ctrl-Z or the end of the file.
  bool ended() const { return ended_; }

  // Gives up the bytes before `keep` and reads on. What was at index `keep` is at 0 afterwards.
  // `outputLead` is how far the output's position runs ahead of the file offset of the bytes
  // written from the window: the bytes are placed so that neither the read into the window nor
  // a write out of it copies at a distance the system copies slowly.
  void readMore(std::size_t keep, std::uint64_t outputLead = 0);
  // The drawing ends at `index` (its first Ctrl-Z), which is in the window.
  void endAt(std::size_t index);

 private:
  void moveKept(std::size_t keep, std::size_t kept, std::size_t fresh);

  InputFile& input_;
  CtrlZ ctrlZ_;
  std::uint64_t readOffset_;
  std::uint64_t offset_;
  PageBuffer buffer_;
  const char* data_;
  std::size_t length_ = 0;
  bool ended_ = false;
};

}  // namespace keldrim
