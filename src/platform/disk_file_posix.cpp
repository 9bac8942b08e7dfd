#include "platform/disk_file_posix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace keldrim {

DiskFile::DiskFile(std::string name, int fd, OpenMode mode,
                   std::shared_ptr<OpenFileRegistry> registry, FileIdentity file)
    : FileHandle(std::move(name)), fd_(fd), mode_(mode), registration_(std::move(registry), file) {}

DiskFile::~DiskFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t DiskFile::readAt(std::uint64_t offset, char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const std::size_t wanted = size - done;
    ssize_t got = ::pread(fd_, buffer + done, wanted, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failReading(errno);
    done += static_cast<std::size_t>(got);
    // A plain file comes back short only at its end: asking again would only confirm it.
    if (static_cast<std::size_t>(got) < wanted) break;
  }
  return done;
}

void DiskFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) failWriting(errno);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::uint64_t DiskFile::size() const {
  struct stat status {};
  if (::fstat(fd_, &status) != 0) failReading(errno);
  return static_cast<std::uint64_t>(status.st_size);
}

void DiskFile::close() {
  if (fd_ < 0) return;
  int result = ::close(fd_);
  int error = errno;
  fd_ = -1;
  registration_.leave();
  // Closing a file that was only read cannot lose data, so its result says nothing to us.
  if (mode_ != OpenMode::reading && result != 0 && error != EINTR) failWriting(error);
}

}  // namespace keldrim
