#include "platform/process_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/interrupt.h"

namespace keldrim {

namespace {

bool isClosed(int fd) {
  return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

// Lower descriptors are open by now, so the new one takes the number that is missing.
void openOnNull(int fd) {
  int opened;
  do {
    opened = ::open("/dev/null", O_RDWR);
  } while (opened < 0 && errno == EINTR);
  if (opened < 0) std::_Exit(1);
  if (opened != fd) {
    if (::dup2(opened, fd) < 0) std::_Exit(1);
    ::close(opened);
  }
}

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed.
void openStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (isClosed(fd)) openOnNull(fd);
  }
}

}  // namespace

void prepareProcess() {
  openStandardDescriptors();
  installInterruptHandlers();
}

}  // namespace keldrim
