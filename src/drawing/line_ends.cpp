/*
 * Marks the CRs and Ctrl-Zs of a 64-byte block in two 64-bit masks, by a plain loop or sixteen
 * bytes at a time with SSE2. Without SSE2 the wide way calls the plain one, so callers get the
 * same masks either way.
 */
#include "drawing/line_ends.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace keldrim {
namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kCtrlZ = '\x1a';
constexpr unsigned kMaskBytes = 64;

}  // namespace

LineEndMasks lineEndMasksPlain(const char* bytes) {
  LineEndMasks masks;
  for (unsigned k = 0; k < kMaskBytes; ++k) {
    // Widened before the shift, since k reaches 63 and an int has too few bits.
    masks.returns |= static_cast<std::uint64_t>(bytes[k] == kCarriageReturn) << k;
    masks.ctrlZs |= static_cast<std::uint64_t>(bytes[k] == kCtrlZ) << k;
  }
  return masks;
}

#if defined(__SSE2__)

namespace {

// Sixteen bits, one per byte of the sixteen at `bytes` that equal `wanted`.
std::uint64_t equalBits(__m128i sixteen, __m128i wanted) {
  return static_cast<std::uint64_t>(
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, wanted))));
}

}  // namespace

LineEndMasks lineEndMasksWide(const char* bytes) {
  const __m128i returns = _mm_set1_epi8(kCarriageReturn);
  const __m128i ctrlZs = _mm_set1_epi8(kCtrlZ);
  LineEndMasks masks;
  for (unsigned k = 0; k < kMaskBytes; k += 16) {
    // The unaligned load lets `bytes` start at any address, but all 64 must be readable.
    const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k));
    // A CR at bytes[35] is bit 3 of the group at k = 32, so it lands in bit 35.
    masks.returns |= equalBits(sixteen, returns) << k;
    masks.ctrlZs |= equalBits(sixteen, ctrlZs) << k;
  }
  return masks;
}

#else

LineEndMasks lineEndMasksWide(const char* bytes) { return lineEndMasksPlain(bytes); }

#endif

}  // namespace keldrim
