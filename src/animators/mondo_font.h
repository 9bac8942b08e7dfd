#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "animators/job.h"
#include "drawing/held_back_copy.h"

namespace keldrim {

// A Mondo Font element is the drawing's last six lines, style lines left out: a style line
// goes out the moment it is read and the line after it is taken as it stands, so the second of
// two style lines in a row counts as an ordinary line.
inline constexpr std::size_t kMondoHeldLines = 6;
inline constexpr HeldBackRules kMondoRules{.emptyLineWhileFilling = true, .passAtOnceTag = "STY"};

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
MondoCapture captureMondoElement(Job& job);
// Writes the drawing without its element to the output drawing, which is emptied first.
void copyMondoDrawing(const Job& job, const MondoCapture& capture);
// Capture, copy-through, frames with their outlines, and the closing group.
// Gives the number of frames.
std::uint64_t animateMondoFont(Job& job);

}  // namespace keldrim
