/*
 * Finds the stride by repeated doubling.
 */
#include "preview/stride_sample.h"

namespace keldrim {

StrideSample::StrideSample(std::uint64_t total, std::uint64_t limit) : total_(total) {
  // At 0, no stride would fit a nonzero total.
  if (limit < 1) limit = 1;
  while (keptCount() > limit) stride_ *= 2;
}

}  // namespace keldrim
