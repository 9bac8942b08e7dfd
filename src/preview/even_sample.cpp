#include "preview/even_sample.h"

namespace keldrim {

EvenSample::EvenSample(std::uint64_t total, std::uint64_t limit) : total_(total), limit_(limit) {}

std::uint64_t EvenSample::keptIndex(std::uint64_t k) const {
  const std::uint64_t span = total_ - 1;
  const std::uint64_t parts = limit_ - 1;
  return k * (span / parts) + k * (span % parts) / parts;
}

bool EvenSample::keeps(std::uint64_t index) {
  if (!sampled()) return true;
  if (nextKept_ >= limit_ || keptIndex(nextKept_) != index) return false;
  ++nextKept_;
  return true;
}

}  // namespace keldrim
