#pragma once

#include <cstdint>

#include "platform/line_bytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace keldrim {

// The CRs and Ctrl-Zs among 64 bytes, one bit per byte (bit k for bytes[k]), so that a block of
// lines is split by walking set bits instead of searching line by line.
struct LineEndMasks {
  std::uint64_t returns = 0;
  std::uint64_t ctrlZs = 0;
};

inline constexpr unsigned kLineEndMaskBytes = 64;

// The masks a byte at a time.
inline LineEndMasks lineEndMasksPlain(const char* bytes) {
  LineEndMasks masks;
  for (unsigned k = 0; k < kLineEndMaskBytes; ++k) {
    masks.returns |= static_cast<std::uint64_t>(bytes[k] == kCarriageReturn) << k;
    masks.ctrlZs |= static_cast<std::uint64_t>(bytes[k] == kCtrlZ) << k;
  }
  return masks;
}

// The same masks sixteen bytes at a time where the processor has the instructions for it;
// elsewhere it is the byte-at-a-time way. Inline: it runs once for every 64 bytes copied.
#if defined(__SSE2__)

inline LineEndMasks lineEndMasksWide(const char* bytes) {
  const __m128i returns = _mm_set1_epi8(kCarriageReturn);
  const __m128i ctrlZs = _mm_set1_epi8(kCtrlZ);
  LineEndMasks masks;
  for (unsigned k = 0; k < kLineEndMaskBytes; k += 16) {
    const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k));
    masks.returns |= static_cast<std::uint64_t>(
                         static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, returns))))
                     << k;
    masks.ctrlZs |= static_cast<std::uint64_t>(
                        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, ctrlZs))))
                    << k;
  }
  return masks;
}

#else

inline LineEndMasks lineEndMasksWide(const char* bytes) {
  return lineEndMasksPlain(bytes);
}

#endif

}  // namespace keldrim
