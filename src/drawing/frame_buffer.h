#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace keldrim {

// Frames are built straight in a buffer of their own and handed to the output file when the
// room asked for no longer fits. The buffer is twice the output file's, so a hand-over holds
// more than a whole output buffer's worth and the file writes it out from here without
// copying it again.
class FrameBuffer {
 public:
  explicit FrameBuffer(OutputFile& output);
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;
  // Reached without finish() only when a failure unwinds: what was put still goes to the
  // output, as far as it takes it, and nothing is reported.
  ~FrameBuffer();

  // Room for `size` bytes (at most kMostRoom), the bytes put before handed over first if they
  // would not fit. The room lasts until the next call; `commit` then takes how many of its
  // bytes were filled (at most `size`).
  char* room(std::size_t size) {
    if (size <= kMostRoom && used_ + size <= kCapacity) return buffer_.data() + used_;
    return roomAfterHandOver(size);
  }
  void commit(std::size_t filled) { used_ += filled; }

  // Puts bytes of any length.
  void write(std::string_view bytes);

  // Hands over what is left.
  void finish() { handOver(); }

  static constexpr std::size_t kMostRoom = OutputFile::kBufferSize;

 private:
  static constexpr std::size_t kCapacity = 2 * OutputFile::kBufferSize;

  char* roomAfterHandOver(std::size_t size);
  void handOver();

  OutputFile& output_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;  // bytes put and not yet handed over
};

}  // namespace keldrim
