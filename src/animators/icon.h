#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "animators/job.h"

namespace keldrim {

// The fields of the n + 1 records of an Icon element and its two placements.
struct IconCapture {
  // Record k (0 is record 1) holds fields 1 to 5 of the k-th of the last n + 1 lines
  // (index 0 is field 1).
  std::vector<std::vector<std::string>> records;
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
};

// Copies the drawing without its Icon element to the output drawing (a single animation) or
// leaves the output empty (a batch), and captures the element's records.
IconCapture captureIcons(const Job& job);
// Appends the frames, two records each (one when n = 1), and the end record; gives the number
// of frames.
std::uint64_t writeIconFrames(const Job& job, const IconCapture& capture);
std::uint64_t animateIcons(Job& job);

}  // namespace keldrim
