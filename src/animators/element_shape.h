#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "drawing/element_kind.h"

namespace keldrim {

// What every part of the program knows about one kind of element, in one place: the
// detection, the batch's cutting and the animator read it here.
struct ElementShape {
  // The lines the element takes at the end of the drawing, and so the lines a single
  // animation's copy holds back: an icon group takes one line for each icon on top of these.
  std::size_t lines = 0;
  bool linePerIcon = false;
  // A line with this tag that a single animation reads among the element's lines goes out at
  // once, and the element is taken from the other lines (a Mondo Font element's style lines).
  // The batch's cutting counts every line, these too.
  std::string_view passAtOnceTag = {};
  // The last rows of the path whose x carries the end value wherever the path does not reach
  // them (the position table's end marker).
  int markedRows = 0;
  // The most frames a path may have: a longer one fails before its first frame.
  std::int64_t mostFrames = 0;
};

// Two lead-in lines, the start record, two middle lines and the end record. When the first
// middle line is itself a Mondo Font record, the element has the four-line shape: its lead-in
// lines stay in the drawing and no outline is drawn, but it takes six lines all the same. The
// table had room for 1820 rows, row 0 included, so a path has at most 1819 frames; only the
// last frame's x is marked.
inline constexpr ElementShape kMondoFontShape{
    .lines = 6, .passAtOnceTag = "STY", .markedRows = 1, .mostFrames = 1819};

// The line before the start record, the start record, the line before the end record and the
// end record. A path longer than this would only fill the disk.
inline constexpr ElementShape kBitTextShape{.lines = 4, .markedRows = 6, .mostFrames = 10'000'000};

// n icon records (n the icon count) and the end record.
inline constexpr ElementShape kIconShape{
    .lines = 1, .linePerIcon = true, .markedRows = 6, .mostFrames = 10'000'000};

// The shape of a known kind; none for kNone.
inline const ElementShape* shapeOf(ElementKind kind) {
  switch (kind) {
    case ElementKind::kMondoFont:
      return &kMondoFontShape;
    case ElementKind::kBitText:
      return &kBitTextShape;
    case ElementKind::kIcon:
      return &kIconShape;
    case ElementKind::kNone:
      break;
  }
  return nullptr;
}

// The lines an element of this shape takes with `iconCount` icons, in double precision: a
// count too large for any drawing still compares as it should.
inline double linesTaken(const ElementShape& shape, float iconCount) {
  return static_cast<double>(shape.lines) +
         (shape.linePerIcon ? static_cast<double>(iconCount) : 0);
}

}  // namespace keldrim
