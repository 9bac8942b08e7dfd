#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "drawing/job.h"

namespace keldrim {

// What the capture keeps of a Mondo Font element for its frames.
struct MondoCapture {
  std::array<float, 8> startValues{};
  std::array<float, 8> endValues{};
  std::string trailingText1;
  std::string trailingText2;
  std::string leadIn1;
  std::string leadIn2;
  std::string midLine1;
  std::string midLine2;
};

// Reads the input drawing (style lines skipped) and captures the element from its last six lines.
MondoCapture captureMondoElement(const Job& job);
// Writes the drawing without its element to the output drawing, which is emptied first.
void copyMondoDrawing(const Job& job, const MondoCapture& capture);
// Capture, copy-through, frames with their outlines, and the closing group. Gives the number of
// frames (the plan's last row S).
std::uint64_t animateMondoFont(Job& job);

}  // namespace keldrim
