#include "platform/output_file.h"

#include <cstring>
#include <string>
#include <utility>

#include "platform/failure.h"
#include "platform/interrupt.h"

namespace keldrim {

OutputFile::OutputFile(std::string name, std::unique_ptr<FileHandle> handle)
    : name_(std::move(name)), handle_(std::move(handle)) {}

OutputFile::~OutputFile() {
  // Reached when a failure unwinds past an open file: what was written so far still goes to
  // the disk, as far as the disk takes it, and nothing is reported.
  try {
    close();
  } catch (...) {
    // Running out of memory for the cause is no reason to end the program here either.
  }
}

void OutputFile::writeLine(std::string_view line) {
  // The common case, a line that fits, in one step: this is the loop of every copy-through.
  if (handle_ && used_ + line.size() + 2 <= kBufferSize) {
    char* end = buffer_.get() + used_;
    if (!line.empty()) std::memcpy(end, line.data(), line.size());
    end[line.size()] = '\r';
    end[line.size() + 1] = '\n';
    used_ += line.size() + 2;
    return;
  }
  write(line);
  write("\r\n");
}

void OutputFile::writeThroughDisk(std::string_view bytes) {
  failIfClosed();
  if (used_ + bytes.size() > kBufferSize) flush();
  if (bytes.size() >= kBufferSize) {
    writeOut(bytes);
  } else if (!bytes.empty()) {
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
}

void OutputFile::flush() {
  // Emptied first, so that a disk that refused the bytes is not asked again on the way out.
  std::size_t pending = std::exchange(used_, 0);
  writeOut(std::string_view(buffer_.get(), pending));
}

void OutputFile::writeOut(std::string_view bytes) {
  throwIfInterrupted();
  if (!bytes.empty()) handle_->write(bytes);
}

void OutputFile::close() {
  if (!handle_) return;
  try {
    flush();
  } catch (...) {
    // A file whose bytes the disk refused is closed all the same, reporting nothing more.
    handle_.reset();
    throw;
  }
  std::exchange(handle_, nullptr)->close();
}

void OutputFile::failIfClosed() const {
  if (!handle_) fail("cannot write " + name_ + ": the file is closed");
}

}  // namespace keldrim
