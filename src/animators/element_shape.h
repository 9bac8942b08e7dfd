#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "drawing/element_kind.h"

namespace keldrim {

// How the animators lay out a frame: how many lines on from a frame's record stands each line
// that tells the frame apart from the closing record, 0 where the kind has no such line. The
// preview's frame grouper reads the frames back by these.
struct FrameLayout {
  int copyOn = 0;     // the frame's record again (a Bit Text frame)
  int partnerOn = 0;  // the second icon of the frame, at its placement
  int outlineOn = 0;  // "POL", the start of the frame's outline (a six-line Mondo Font element)
  // The next frame's record, or the closing one after the last frame (a four-line Mondo Font
  // element).
  int nextRecordOn = 0;

  // The farthest of these lines.
  constexpr int farthest() const {
    int most = copyOn;
    for (const int on : {partnerOn, outlineOn, nextRecordOn}) most = on > most ? on : most;
    return most;
  }
};

// What every part of the program knows about one kind of element, in one place: the
// detection, the batch's cutting, the animator and the preview's frame grouper read it here.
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
  // Where the lines of a frame stand, as the animator writes it.
  FrameLayout frame = {};
};

// Two lead-in lines, the start record, two middle lines and the end record. When the first
// middle line is itself a Mondo Font record, the element has the four-line shape: its lead-in
// lines stay in the drawing and no outline is drawn, but it takes six lines all the same. The
// table had room for 1820 rows, row 0 included, so a path has at most 1819 frames; only the
// last frame's x is marked.
// A frame is the two lead-in lines and the record, then in the six-line shape the two middle
// lines, "POL", the four lines of the outline and "END": "POL" stands three lines on from the
// record. In the four-line shape the next frame's lead-in lines follow the record at once, so
// the next record (or the closing one, after the last frame) stands three lines on.
inline constexpr ElementShape kMondoFontShape{.lines = 6,
                                              .passAtOnceTag = "STY",
                                              .markedRows = 1,
                                              .mostFrames = 1819,
                                              .frame = {.outlineOn = 3, .nextRecordOn = 3}};

// The line before the start record, the start record, the line before the end record and the
// end record. A path longer than this would only fill the disk.
// A frame is the line before the start record, the record, the line before the end record and
// the record again, two lines on; the closing group is the first line and the record once more.
inline constexpr ElementShape kBitTextShape{
    .lines = 4, .markedRows = 6, .mostFrames = 10'000'000, .frame = {.copyOn = 2}};

// n icon records (n the icon count) and the end record.
// A frame is two icons in turn at the frame's placement, the second on the line after the
// first (a group of one icon writes the one); the end record follows the last frame.
inline constexpr ElementShape kIconShape{.lines = 1,
                                         .linePerIcon = true,
                                         .markedRows = 6,
                                         .mostFrames = 10'000'000,
                                         .frame = {.partnerOn = 1}};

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
