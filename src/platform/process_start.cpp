#include "platform/process_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/interrupt.h"
#include "platform/standard_stream.h"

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

// Memory held back from the start for the report of running out: when the heap is full, even
// the std::bad_alloc that reports it needs a little room to be thrown, and without that room the
// program would abort, leaving its private files behind. Like the interrupt's note, this is
// state that a handler has nowhere else to keep.
constexpr std::size_t kReserveBytes = 64 * 1024;
void* reserve = nullptr;

// Gives the held-back memory up for the exception, then throws it: the run ends, so nothing
// waits for the memory it asked for.
void onOutOfMemory() {
  std::free(reserve);
  reserve = nullptr;
  throw std::bad_alloc();
}

// Without even the reserve, nothing of the run could be done or undone: the program ends at
// once with the cause, which the report of a run would have given.
void holdMemoryReserve() {
  reserve = std::malloc(kReserveBytes);
  if (reserve == nullptr) std::_Exit(reportCause(stderr, "out of memory"));
  std::set_new_handler(onOutOfMemory);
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
  holdMemoryReserve();
  installInterruptHandlers();
}

}  // namespace keldrim
