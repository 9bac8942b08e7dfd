#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/interrupt.h"
#include "platform/open_file_registry.h"
#include "platform/system_error_text.h"

namespace keldrim {

OutputFile::OutputFile(std::string name, int fd, std::shared_ptr<OpenFileRegistry> registry,
                       std::uint64_t device, std::uint64_t inode)
    : name_(std::move(name)),
      fd_(fd),
      registry_(std::move(registry)),
      device_(device),
      inode_(inode) {
  registry_->add({device_, inode_});
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : name_(std::move(other.name_)),
      fd_(std::exchange(other.fd_, -1)),
      registry_(std::move(other.registry_)),
      device_(other.device_),
      inode_(other.inode_),
      buffer_(std::move(other.buffer_)),
      used_(std::exchange(other.used_, 0)),
      appends_(other.appends_) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    try {
      close();
    } catch (const Failure&) {
      // Replacing a file object is no place to report; the destructor would not either.
    }
    name_ = std::move(other.name_);
    fd_ = std::exchange(other.fd_, -1);
    registry_ = std::move(other.registry_);
    device_ = other.device_;
    inode_ = other.inode_;
    buffer_ = std::move(other.buffer_);
    used_ = std::exchange(other.used_, 0);
    appends_ = other.appends_;
  }
  return *this;
}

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
  if (fd_ >= 0 && used_ + line.size() + 2 <= kBufferSize) {
    char* end = buffer_.data() + used_;
    if (!line.empty()) std::memcpy(end, line.data(), line.size());
    end[line.size()] = '\r';
    end[line.size() + 1] = '\n';
    used_ += line.size() + 2;
    return;
  }
  write(line);
  write("\r\n");
}

void OutputFile::write(std::string_view bytes) {
  if (fd_ < 0) fail("cannot write " + name_ + ": the file is closed");
  if (used_ + bytes.size() > kBufferSize) flush();
  if (bytes.size() >= kBufferSize) {
    writeOut(bytes);
  } else if (!bytes.empty()) {
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
}

void OutputFile::flush() {
  // Emptied first, so that a disk that refused the bytes is not asked again on the way out.
  std::size_t pending = std::exchange(used_, 0);
  writeOut(std::string_view(buffer_.data(), pending));
}

void OutputFile::writeOut(std::string_view bytes) {
  throwIfInterrupted();
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) fail("cannot write " + name_ + ": " + systemErrorText(errno));
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void OutputFile::close() {
  if (fd_ < 0) return;
  try {
    flush();
  } catch (const Failure&) {
    release();
    throw;
  }
  int result = ::close(fd_);
  int error = errno;
  fd_ = -1;
  release();
  if (result != 0 && error != EINTR) fail("cannot write " + name_ + ": " + systemErrorText(error));
}

std::uint64_t OutputFile::size() const {
  struct stat status {};
  if (fd_ < 0 || ::fstat(fd_, &status) != 0) fail("cannot write " + name_ + ": the file is closed");
  return static_cast<std::uint64_t>(status.st_size) + used_;
}

void OutputFile::cutBackTo(std::uint64_t size) {
  if (fd_ < 0) fail("cannot write " + name_ + ": the file is closed");
  flush();
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    fail("cannot write " + name_ + ": " + systemErrorText(errno));
  }
}

void OutputFile::release() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (registry_) registry_->drop({device_, inode_});
  registry_.reset();
  used_ = 0;
}

}  // namespace keldrim
