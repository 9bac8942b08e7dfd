#pragma once

#include <cstdint>

namespace keldrim {

// The CRs and Ctrl-Zs among 64 bytes, one bit per byte (bit k for bytes[k]), so that a block of
// lines is split by walking set bits instead of searching line by line.
struct LineEndMasks {
  std::uint64_t returns = 0;
  std::uint64_t ctrlZs = 0;
};

// The same masks found two ways: a byte at a time, and sixteen bytes at a time where the
// processor has the instructions for it (elsewhere it is the byte-at-a-time way).
LineEndMasks lineEndMasksPlain(const char* bytes);
LineEndMasks lineEndMasksWide(const char* bytes);

}  // namespace keldrim
