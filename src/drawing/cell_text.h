#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "drawing/frame_planner.h"
#include "drawing/record_piece.h"

namespace keldrim {

// The texts of one column of the position table, handed to a frame record without a string
// of their own. A long path writes millions of cells, most of them the same whole numbers
// again and again, so the end value's text is worked out once and the last value's text is
// kept for the next row. The texts are those of tableCellText.
class CellTextColumn {
 public:
  explicit CellTextColumn(float endValue);

  // The text of `cell`, valid until the next call.
  const CellText& text(TableCell cell) {
    if (cell.endMarker) return endText();
    // The bits are compared, so 0 and -0 are told apart and give the same text twice; a NaN
    // is never kept, because working out its text fails.
    if (!known_ || std::bit_cast<std::uint32_t>(cell.value) != lastBits_) {
      if (!steppedByOne(cell.value)) remember(cell.value);
    }
    return lastText_;
  }

  void append(std::string& record, TableCell cell) { record += text(cell).view(); }

 private:
  const CellText& endText();

  void remember(float value) {
    lastText_.size = writeCoordinateText(value, lastText_.bytes.data());
    keep(value);
    // Digits alone, of a whole number below 10^7 that is not negative.
    countable_ = !(value < 0) && value < 1e7f &&
                 static_cast<float>(static_cast<std::uint32_t>(value)) == value;
  }

  void keep(float value) {
    lastValue_ = value;
    lastBits_ = std::bit_cast<std::uint32_t>(value);
    known_ = true;
  }

  // A path at velocity 1 moves its coordinate by one a row: unless the last digit carries,
  // only that digit changes. The text is changed as one word, as it was stored. Elsewhere
  // than on little-endian machines the text is simply worked out again.
  bool steppedByOne(float value) {
    if constexpr (std::endian::native != std::endian::little) return false;
    if (!known_ || !countable_) return false;
    std::uint64_t word = 0;
    std::memcpy(&word, lastText_.bytes.data(), sizeof word);
    const unsigned shift = 8 * static_cast<unsigned>(lastText_.size - 1);
    const auto lastDigit = static_cast<char>(word >> shift);
    if (value == lastValue_ + 1 && lastDigit != '9') {
      word += std::uint64_t{1} << shift;
    } else if (value == lastValue_ - 1 && lastDigit != '0') {
      word -= std::uint64_t{1} << shift;
    } else {
      return false;
    }
    std::memcpy(lastText_.bytes.data(), &word, sizeof word);
    keep(value);
    return true;
  }

  float endValue_;
  bool endKnown_ = false;  // endText_ holds the text of the end value
  CellText endText_;
  bool known_ = false;      // lastText_ holds the text of lastValue_, whose bits are lastBits_
  bool countable_ = false;  // lastText_ is the digits of a whole number below 10^7, at least 0
  float lastValue_ = 0;
  std::uint32_t lastBits_ = 0;
  CellText lastText_;
};

}  // namespace keldrim
