#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/interrupt.h"
#include "platform/line_bytes.h"
#include "platform/open_file_registry.h"
#include "platform/system_error_text.h"

namespace keldrim {

InputFile::InputFile(std::string name, int fd, std::shared_ptr<OpenFileRegistry> registry,
                     std::uint64_t device, std::uint64_t inode)
    : name_(std::move(name)),
      fd_(fd),
      registry_(std::move(registry)),
      device_(device),
      inode_(inode) {
  registry_->add({device_, inode_});
}

InputFile::InputFile(std::string name, std::string_view bytes)
    : name_(std::move(name)),
      memory_(bytes.data()),
      memorySize_(bytes.size()),
      // A buffer the size of the bytes (and one more, which tells their end), not a full one.
      buffer_(std::min(kBufferSize, bytes.size() + 1)) {}

InputFile::InputFile(InputFile&& other) noexcept
    : name_(std::move(other.name_)),
      fd_(std::exchange(other.fd_, -1)),
      memory_(std::exchange(other.memory_, nullptr)),
      memorySize_(other.memorySize_),
      registry_(std::move(other.registry_)),
      device_(other.device_),
      inode_(other.inode_),
      buffer_(std::move(other.buffer_)),
      begin_(other.begin_),
      end_(other.end_),
      bufferStart_(other.bufferStart_),
      ended_(other.ended_) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    close();
    name_ = std::move(other.name_);
    fd_ = std::exchange(other.fd_, -1);
    memory_ = std::exchange(other.memory_, nullptr);
    memorySize_ = other.memorySize_;
    registry_ = std::move(other.registry_);
    device_ = other.device_;
    inode_ = other.inode_;
    buffer_ = std::move(other.buffer_);
    begin_ = other.begin_;
    end_ = other.end_;
    bufferStart_ = other.bufferStart_;
    ended_ = other.ended_;
  }
  return *this;
}

InputFile::~InputFile() {
  close();
}

void InputFile::close() {
  if (!isOpen()) return;
  memory_ = nullptr;
  if (fd_ >= 0) {
    // Closing a file that was only read cannot lose data, so its result says nothing to us.
    ::close(fd_);
    fd_ = -1;
    registry_->drop({device_, inode_});
    registry_.reset();
  }
  begin_ = end_ = 0;
  ended_ = true;
}

bool InputFile::fill() {
  throwIfInterrupted();
  if (ended_ || !isOpen()) return false;
  bufferStart_ += end_;
  begin_ = end_ = 0;
  if (buffer_.empty()) buffer_.resize(kBufferSize);
  std::size_t got = readAt(bufferStart_, buffer_.data(), buffer_.size());
  // The first Ctrl-Z is the end of the file: whatever follows it is never seen.
  if (const void* ctrlZ = std::memchr(buffer_.data(), kCtrlZ, got)) {
    got = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - buffer_.data());
    ended_ = true;
  }
  // readAt comes back short only at the end of the file: no need to ask the disk once more.
  if (got < buffer_.size()) ended_ = true;
  end_ = got;
  return got > 0;
}

int InputFile::peek() {
  if (!haveBytes()) return -1;
  return static_cast<unsigned char>(buffer_.data()[begin_]);
}

void InputFile::advance() {
  if (haveBytes()) ++begin_;
}

std::uint64_t InputFile::size() const {
  if (memory_ != nullptr) return memorySize_;
  struct stat status {};
  if (fd_ < 0 || ::fstat(fd_, &status) != 0) fail("cannot read " + name_ + ": the file is closed");
  return static_cast<std::uint64_t>(status.st_size);
}

std::size_t InputFile::readAt(std::uint64_t offset, char* buffer, std::size_t size) {
  if (!isOpen()) fail("cannot read " + name_ + ": the file is closed");
  if (memory_ != nullptr) {
    if (offset >= memorySize_) return 0;
    const std::size_t got =
        static_cast<std::size_t>(std::min<std::uint64_t>(size, memorySize_ - offset));
    std::memcpy(buffer, memory_ + offset, got);
    return got;
  }
  std::size_t done = 0;
  while (done < size) {
    const std::size_t wanted = size - done;
    ssize_t got = ::pread(fd_, buffer + done, wanted, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail("cannot read " + name_ + ": " + systemErrorText(errno));
    done += static_cast<std::size_t>(got);
    // A plain file comes back short only at its end: asking again would only confirm it.
    if (static_cast<std::size_t>(got) < wanted) break;
  }
  return done;
}

}  // namespace keldrim
