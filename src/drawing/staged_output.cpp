#include "drawing/staged_output.h"

#include <algorithm>

namespace keldrim {
namespace {

// Several times the output file's own buffer, so that each full one goes straight to the disk.
constexpr std::size_t kStage = std::size_t{1} << 20;

}  // namespace

StagedOutput::StagedOutput(OutputFile* output)
    : output_(output), buffer_(output ? kStage : 0) {}

// The buffer is filled to its end before each hand-over, so the writes stay on page boundaries
// of the output.
void StagedOutput::writeAcross(std::string_view bytes) {
  if (output_ == nullptr) return;
  while (!bytes.empty()) {
    const std::size_t piece = std::min(bytes.size(), buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, bytes.data(), piece);
    used_ += piece;
    bytes.remove_prefix(piece);
    if (used_ == buffer_.size()) flush();
  }
}

void StagedOutput::flush() {
  if (output_ == nullptr || used_ == 0) return;
  const std::size_t pending = used_;
  used_ = 0;
  output_->write(std::string_view(buffer_.data(), pending));
}

}  // namespace keldrim
