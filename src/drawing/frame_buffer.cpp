#include "drawing/frame_buffer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/failure.h"

namespace keldrim {

FrameBuffer::FrameBuffer(OutputFile& output) : output_(output), buffer_(kCapacity) {}

FrameBuffer::~FrameBuffer() {
  try {
    handOver();
  } catch (const Failure&) {
    // The failure that unwinds is the one to report.
  }
}

char* FrameBuffer::roomAfterHandOver(std::size_t size) {
  if (size > kMostRoom)
    fail("cannot write " + output_.name() + ": " + std::to_string(size) +
         " bytes asked for at once, more than a frame buffer holds");
  handOver();
  return buffer_.data();
}

void FrameBuffer::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t part = std::min(bytes.size(), kMostRoom);
    std::memcpy(room(part), bytes.data(), part);
    commit(part);
    bytes.remove_prefix(part);
  }
}

// Emptied first, so that an output that refused the bytes is not asked again on the way out.
void FrameBuffer::handOver() {
  const std::size_t pending = std::exchange(used_, 0);
  if (pending != 0) output_.write(std::string_view(buffer_.data(), pending));
}

}  // namespace keldrim
