#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The elements' shapes are data that the animators and the page both read; nothing they include
// reaches back into the page, so there is no cycle.
#include "animators/element_shape.h"
#include "preview/preview_record.h"

namespace keldrim {

// A line of the drawing as the page reads it: the record taken apart from its head, and what
// the frames are told by. A `LIN` record is known by its tag and taken apart only when the page
// needs its points (few of them are drawn). Its strings are reused from line to line.
struct PageLine {
  PreviewRecord record;
  bool cut = false;
  bool outlineStart = false;  // the line begins with "POL"
  std::string text;           // the head of a Bit Text record, to find its copy, or of a LIN record
};

// Takes the head of a line apart into `into`: an element record whole, a LIN record by its tag.
void readPageLine(const PreviewLine& line, PageLine& into);

// Takes a LIN record's fields apart, once; false when it lacks one or one is beyond single
// precision (the line draws nothing then).
bool readLineRecord(PageLine& line);

// Where a line of the drawing goes on the page.
enum class RecordPlace {
  kNotDrawn,    // a line the page does not draw
  kBackground,  // a line before the first element record: shown throughout
  kNewFrame,    // an element record that begins a frame of its element
  kEnd,         // an element's closing record: the element at its end placement, after its frames
  kWithBefore,  // a record or a line drawn with the frame or the end before it
  kRepeat,      // a frame's record once more (a Bit Text frame's copy): drawn once, not twice
};

struct Placed {
  RecordPlace place = RecordPlace::kNotDrawn;
  bool newElement = false;  // the record begins an element (kNewFrame or kEnd only)
};

// Tells the frames of an animated drawing apart, as the animators lay them out, a line at a
// time in file order, seeing up to kFrameLookahead lines ahead. Element records of one kind in a
// row make an element: its frames, then one closing record that repeats its end placement and
// is no frame (the command line counts the frames alone).
//   Bit Text: a frame is four lines, a line, the record, a line and the same record again; the
//     closing group is a line and the last record once more. So a BIT record whose copy stands
//     two lines on begins a frame (the copy is that frame's, drawn once); one without a
//     copy is the closing record.
//   Icon: a frame is the icons written at one placement, two in turn (one in a group of one
//     icon), and the element's end record follows at the last frame's placement. A group is of
//     one icon when its first record is not followed by an icon at its placement with other
//     fields 4 and 5. In a larger group an icon without a partner at its placement on the next
//     line is the end record; in a group of one, an icon with other fields 4 and 5 than the
//     group's, or one that no icon follows.
//   Mondo Font: a frame is one record. In the six-line shape an outline ("POL" three lines on)
//     follows every frame and not the closing record; in the four-line shape the next frame's
//     record (or the closing one) follows every frame three lines on, after its two lead-in
//     lines, and none follows the closing record.
// An element ends at its closing record, or where a record of another kind follows. A line
// after the first element record is drawn with the frame or the end before it (a Mondo Font
// frame's outline).
// The lines that tell a frame stand where the elements' shapes say (FrameLayout), each at least
// a line on and within the lookahead.
inline constexpr int kFrameLookahead = 3;
static_assert(kBitTextShape.frame.copyOn >= 1 && kIconShape.frame.partnerOn >= 1 &&
              kMondoFontShape.frame.outlineOn >= 1 && kMondoFontShape.frame.nextRecordOn >= 1);
static_assert(kFrameLookahead >= kBitTextShape.frame.farthest() &&
              kFrameLookahead >= kIconShape.frame.farthest() &&
              kFrameLookahead >= kMondoFontShape.frame.farthest());

class FrameGrouper {
 public:
  // `ahead(k)` is the k-th line after `line` (1 to kFrameLookahead), or nullptr past the end.
  template <class Ahead>
  Placed place(const PageLine& line, Ahead ahead) {
    const PageLine* following[kFrameLookahead];
    for (int k = 0; k < kFrameLookahead; ++k) following[k] = ahead(k + 1);
    return placeLine(line, following);
  }

  // Frames and elements begun so far.
  std::uint64_t frameCount() const { return frameCount_; }
  std::uint64_t elementCount() const { return elementCount_; }

 private:
  Placed placeLine(const PageLine& line, const PageLine* const* following);
  bool closesElement(const PageLine& line, const PageLine* const* following) const;
  void beginElement(const PageLine& line, const PageLine* const* following);

  std::uint64_t frameCount_ = 0;
  std::uint64_t elementCount_ = 0;
  bool anyElement_ = false;
  bool open_ = false;  // an element has begun and not yet closed
  RecordKind kind_ = RecordKind::kOther;
  int frameLinesLeft_ = 0;     // lines still inside the current frame (its copy or partner)
  bool copyNotDrawn_ = false;  // the frame's last line is its copy, which is not drawn again
  bool groupOfOne_ = false;    // an Icon element of one icon
  bool outlined_ = false;      // a Mondo Font element of the six-line shape
  PreviewRecord groupIcon_;    // the first icon of the element (of a group of one)
};

}  // namespace keldrim
