#pragma once

#include <algorithm>

#include "platform/processors.h"

namespace keldrim {

// How many threads a large drawing's reading may start besides the calling one: one less than
// the processors the process may use, at most five (more only wait for the system's reads and
// writes, and each holds buffers of its own), none with a single processor.
inline unsigned helperThreads() {
  const unsigned processors = usableProcessors();
  return processors < 2 ? 0 : std::min(processors - 1, 5u);
}

}  // namespace keldrim
