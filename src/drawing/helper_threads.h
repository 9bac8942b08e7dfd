#pragma once

#include <algorithm>
#include <thread>

namespace keldrim {

// How many threads a large drawing's reading may start besides the calling one: one less than
// the machine's processors, at most five (more only wait for the system's reads and writes, and
// each holds buffers of its own), none on a machine with a single processor or one that does
// not tell.
inline unsigned helperThreads() {
  const unsigned processors = std::thread::hardware_concurrency();
  return processors < 2 ? 0 : std::min(processors - 1, 5u);
}

}  // namespace keldrim
