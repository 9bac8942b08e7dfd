#include "platform/input_file.h"

#include <utility>

#include "platform/failure.h"
#include "platform/interrupt.h"
#include "platform/line_bytes.h"

namespace keldrim {

InputFile::InputFile(std::string name, std::unique_ptr<FileHandle> handle, std::size_t bufferSize)
    : name_(std::move(name)), handle_(std::move(handle)), bufferSize_(bufferSize) {}

void InputFile::close() {
  if (!handle_) return;
  std::exchange(handle_, nullptr)->close();
  begin_ = end_ = 0;
  ended_ = true;
}

bool InputFile::fill() {
  throwIfInterrupted();
  if (ended_ || !handle_) return false;
  bufferStart_ += end_;
  begin_ = end_ = 0;
  if (buffer_.empty()) buffer_.resize(bufferSize_);
  const std::size_t got = handle_->readAt(bufferStart_, buffer_.data(), buffer_.size());
  // The first Ctrl-Z is the end of the file; readAt comes back short only at the end of the
  // file: either way there is no need to ask the disk once more.
  end_ = bytesBeforeCtrlZ({buffer_.data(), got});
  if (end_ < buffer_.size()) ended_ = true;
  return end_ > 0;
}

int InputFile::peek() {
  if (!haveBytes()) return -1;
  return static_cast<unsigned char>(buffer_[begin_]);
}

void InputFile::advance() {
  if (haveBytes()) ++begin_;
}

std::uint64_t InputFile::size() const {
  if (!handle_) fail("cannot read " + name_ + ": the file is closed");
  return handle_->size();
}

std::size_t InputFile::readAt(std::uint64_t offset, char* buffer, std::size_t size) {
  if (!handle_) fail("cannot read " + name_ + ": the file is closed");
  return handle_->readAt(offset, buffer, size);
}

}  // namespace keldrim
