#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/process_start.h"
#include "platform/standard_stream.h"

namespace keldrim {

namespace {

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

}  // namespace

// Without even the reserve, nothing of the run could be done or undone: the program ends at
// once with the cause, which the report of a run would have given.
void holdMemoryReserve() {
  reserve = std::malloc(kReserveBytes);
  if (reserve == nullptr) std::_Exit(reportCause(stderr, "out of memory"));
  std::set_new_handler(onOutOfMemory);
}

}  // namespace keldrim
