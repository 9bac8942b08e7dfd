#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "drawing/cell_text.h"
#include "drawing/frame_buffer.h"
#include "drawing/frame_planner.h"
#include "drawing/record_piece.h"

namespace keldrim {

// Collects the bytes of a frame put together by a frame writer and notes where the x text goes.
class FrameCollector {
 public:
  FrameCollector(std::string& bytes, const CellText& x, std::vector<std::size_t>& holes)
      : bytes_(bytes), start_(bytes.size()), x_(x), holes_(holes) {}

  void put(const RecordPiece& piece) { bytes_ += piece.view(); }
  void put(const CellText& text) {
    if (&text == &x_) holes_.push_back(bytes_.size() - start_);
    bytes_ += text.view();
  }
  void put(char c) { bytes_ += c; }

 private:
  std::string& bytes_;
  std::size_t start_;
  const CellText& x_;
  std::vector<std::size_t>& holes_;
};

// A frame of a stretch laid out ahead: its constant bytes, and two holes for the x text (a
// frame with the text once has one, filled twice). The text goes in as a word of eight bytes
// that carries the frame's own bytes after the text along, so a frame is a copy of whole
// blocks and two stores.
struct LaidOutFrame {
  std::size_t at = 0;  // where its bytes start in the layout
  std::size_t size = 0;
  std::array<std::size_t, 2> holes{};
  // The frame's bytes after each hole, in the places of the word that the text leaves free.
  std::array<std::uint64_t, 2> after{};
  std::size_t next = 0;  // the place in the cycle of the next frame
};

// The frames of one x text length, one for each place in the cycle that a frame can start at.
struct StretchLayout {
  bool built = false;
  std::string y;                     // the y text they were laid out with
  std::string bytes;                 // the frames, each padded to whole blocks and one more
  std::vector<LaidOutFrame> frames;  // by the place in the cycle a frame starts at
  std::size_t longest = 0;
  std::int64_t framesPerRoom = 0;
};

// The bytes of a frame that the text's word carries along after a text of `size` bytes.
inline std::uint64_t bytesAfterText(const char* hole, std::size_t size) {
  std::uint64_t word = 0;
  std::memcpy(&word, hole, sizeof word);
  return size >= sizeof word ? 0 : word & ~((std::uint64_t{1} << (8 * size)) - 1);
}

inline void putWord(char* out, std::uint64_t word) {
  std::memcpy(out, &word, sizeof word);
}

// The frames of the rows that come in stretches (PositionTable::UnitStretch), where x counts
// through whole numbers one apart and y stays: the frames of one x text length are laid out
// once, and each goes out as a copy of whole blocks and two stores of the text's word
// (SteppingText).
//
// `Frames` writes the frames row by row as well, with
//   template <typename Frame>
//   std::size_t putAt(Frame& frame, const CellText& x, const CellText& y, std::size_t place) const
// which puts the frame at `place` in its cycle (the frames of a group of icons take the icons
// in turn; a frame of one kind only has place 0) and gives the place of the next one. Each
// frame holds the x text once or twice. The cycle from place 0 is the one laid out, so the
// frames must start there.
template <typename Frames>
class LaidOutStretches {
 public:
  // `starts`: how many places in the cycle a frame can start at; `bound`: at least the length
  // of a frame, with the room that the block copies take.
  LaidOutStretches(const Frames& frames, std::size_t starts, std::size_t bound)
      : frames_(frames),
        fit_(SteppingText::kAvailable && bound <= kLongestFrameInPlace &&
             starts <= kLongestLayout / bound) {}

  // Whether the frames can be laid out ahead: one layout stays small.
  bool fit() const { return fit_; }

  // The frames of a stretch from `place` in the cycle on, `y` the text of its y cell; gives
  // the place of the frame after them.
  std::size_t put(FrameBuffer& output, const PositionTable::UnitStretch& stretch,
                  const CellText& y, std::size_t place) {
    SteppingText x(stretch.firstX, stretch.step);
    for (std::int64_t left = stretch.rows; left > 0;) {
      const std::int64_t rows = std::min(left, x.rowsOfThisLength());
      const StretchLayout& layout = layoutFor(x.size(), y);
      if (layout.frames[place].next == place) {
        place = putRun<true>(output, layout, x, rows, place);
      } else {
        place = putRun<false>(output, layout, x, rows, place);
      }
      left -= rows;
    }
    return place;
  }

 private:
  // The layout for x texts of `size` bytes, laid out when first asked for.
  const StretchLayout& layoutFor(std::size_t size, const CellText& y) {
    StretchLayout& layout = layouts_[size];
    if (!layout.built || layout.y != y.view()) layOut(layout, size, y);
    return layout;
  }

  void layOut(StretchLayout& layout, std::size_t size, const CellText& y) {
    CellText x;
    x.size = size;
    layout.built = true;
    layout.y = std::string(y.view());
    layout.bytes.clear();
    layout.frames.clear();
    layout.longest = 0;
    std::size_t place = 0;
    do {
      if (layout.frames.size() <= place) layout.frames.resize(place + 1);
      LaidOutFrame& frame = layout.frames[place];
      std::vector<std::size_t> holes;
      frame.at = layout.bytes.size();
      FrameCollector collector(layout.bytes, x, holes);
      frame.next = frames_.putAt(collector, x, y, place);
      frame.size = layout.bytes.size() - frame.at;
      frame.holes = {holes.front(), holes.back()};
      layout.longest = std::max(layout.longest, frame.size);
      // Whole blocks and one more, so that the copies and the words after a hole read only
      // the frame's own bytes and zeros.
      layout.bytes.resize((layout.bytes.size() / kPieceBlock + 2) * kPieceBlock, '\0');
      for (std::size_t h = 0; h < frame.holes.size(); ++h)
        frame.after[h] = bytesAfterText(layout.bytes.data() + frame.at + frame.holes[h], size);
      place = frame.next;
    } while (place != 0);
    layout.framesPerRoom =
        static_cast<std::int64_t>(std::max<std::size_t>(1, kStretchRoom / layout.longest));
  }

  // `rows` frames of one x text length, from `x` on; `x` is left at the text of the row after
  // them. With a single frame in the cycle its pieces stay in registers.
  template <bool kOneFrame>
  std::size_t putRun(FrameBuffer& output, const StretchLayout& layout, SteppingText& x,
                     std::int64_t rows, std::size_t place) {
    SteppingText text = x;
    const LaidOutFrame only = layout.frames[place];
    const char* const bytes = layout.bytes.data();
    for (std::int64_t left = rows; left > 0;) {
      const std::int64_t count = std::min(left, layout.framesPerRoom);
      char* const start =
          output.room(static_cast<std::size_t>(count) * layout.longest + kPieceBlock);
      char* out = start;
      for (std::int64_t f = 0; f < count; ++f) {
        const LaidOutFrame& frame = kOneFrame ? only : layout.frames[place];
        putBlocks(out, bytes + frame.at, frame.size);
        putWord(out + frame.holes[0], text.word() | frame.after[0]);
        putWord(out + frame.holes[1], text.word() | frame.after[1]);
        out += frame.size;
        place = frame.next;
        text.next();
      }
      output.commit(static_cast<std::size_t>(out - start));
      left -= count;
    }
    x = text;
    return place;
  }

  // One layout takes at most this much; the frames of a stretch go out this much at a time.
  static constexpr std::size_t kLongestLayout = kLongestFrameInPlace;
  static constexpr std::size_t kStretchRoom = 32 * 1024;

  const Frames& frames_;
  bool fit_;
  std::array<StretchLayout, sizeof(std::uint64_t) + 1> layouts_;  // by the x text's length
};

// The cells of one row of the placement point.
struct RowCells {
  TableCell x;
  TableCell y;
};

// Writes a frame for every row left in `rows`: the rows of a stretch from frames laid out ahead
// where those fit, the others one at a time (in place where a frame fits). `Frames` is as for
// LaidOutStretches, with bound() (at least the length of a frame, with the room that the block
// copies take) and cycleStarts() (how many places in its cycle a frame can start at); its
// frames start at place 0. Gives the cells of the last row.
template <typename Frames>
RowCells putFrameRows(FrameBuffer& output, PositionTable::Placements& rows,
                      std::array<CellTextColumn, 2>& columns, const Frames& frames) {
  LaidOutStretches<Frames> laidOut(frames, frames.cycleStarts(), frames.bound());
  const bool stretches = laidOut.fit() && rows.stepsByOne();
  const bool inPlace = frames.bound() <= kLongestFrameInPlace;
  RowCells last;
  // The cycle's place is kept in a local while the bytes go out: a byte written through the
  // frame could be any object's, so a member would be read again after each one.
  std::size_t place = 0;
  for (;;) {
    if (stretches) {
      const PositionTable::UnitStretch stretch = rows.unitStretch(SteppingText::kLimit);
      if (stretch.rows > 0) {
        place = laidOut.put(output, stretch, columns[1].text(stretch.y), place);
        last = {{false, stretch.firstX + stretch.step * static_cast<float>(stretch.rows - 1)},
                stretch.y};
        continue;
      }
    }
    if (!rows.next(last.x, last.y)) break;
    const CellText& x = columns[0].text(last.x);
    const CellText& y = columns[1].text(last.y);
    if (inPlace) {
      FrameInPlace frame(output, frames.bound());
      place = frames.putAt(frame, x, y, place);
      frame.finish();
    } else {
      FramePiecewise frame(output);
      place = frames.putAt(frame, x, y, place);
    }
  }
  return last;
}

}  // namespace keldrim
