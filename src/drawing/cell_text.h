#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "drawing/frame_planner.h"
#include "drawing/number_text.h"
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
    countable_ = !(value < 0) && value < kFirstExponentMagnitude &&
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

// The coordinate text of a whole number that moves by one a row, below 10^7 in magnitude, for
// the rows of a stretch (PositionTable::UnitStretch). It is kept as one word of eight bytes,
// the text's bytes in order and zeros after them; a step changes only the last digit unless
// that digit carries or the sign comes or goes, and then the text is worked out again. Only on
// little-endian machines, where the word's first byte is the text's first.
class SteppingText {
 public:
  static constexpr bool kAvailable = std::endian::native == std::endian::little;
  static constexpr float kLimit = kFirstExponentMagnitude;

  SteppingText(float value, float step) : value_(static_cast<std::int32_t>(value)) {
    step_ = step > 0 ? 1 : -1;
    workOut();
  }

  std::uint64_t word() const { return word_; }
  std::size_t size() const { return size_; }

  // The rows from this one on, this one included, whose texts are as long as this one's.
  std::int64_t rowsOfThisLength() const {
    const std::int64_t magnitude = value_ < 0 ? -std::int64_t{value_} : value_;
    std::int64_t lowest = 1;  // the least magnitude of as many digits
    while (lowest * 10 <= magnitude) lowest *= 10;
    if (awayFromZero()) return lowest * 10 - magnitude;
    // Towards zero: a single digit reaches 0, whose text is as long; a minus sign stops at 1.
    if (lowest == 1) return value_ < 0 ? magnitude : magnitude + 1;
    return magnitude - lowest + 1;
  }

  // The text of the next row.
  void next() {
    value_ += step_;
    if (static_cast<unsigned char>(word_ >> shift_) == carry_) {
      workOut();
    } else {
      word_ += delta_;
    }
  }

 private:
  bool awayFromZero() const { return (value_ >= 0) == (step_ > 0); }

  void workOut() {
    char text[kLongestNumberText] = {};
    size_ = writeCoordinateText(static_cast<float>(value_), text);
    std::memcpy(&word_, text, sizeof word_);
    shift_ = 8 * static_cast<unsigned>(size_ - 1);
    // The last digit that a step cannot simply count on from: a 9 away from zero, a 0 towards
    // it, and the 1 of a negative single digit, whose next text loses its minus sign.
    const bool away = awayFromZero();
    carry_ = away ? '9' : value_ < 0 && value_ > -10 ? '1' : '0';
    delta_ = away ? std::uint64_t{1} << shift_ : 0 - (std::uint64_t{1} << shift_);
  }

  std::int32_t value_;
  std::int32_t step_;
  std::uint64_t word_ = 0;
  std::size_t size_ = 0;
  unsigned shift_ = 0;       // where the last digit stands in the word
  unsigned char carry_ = 0;  // a last digit that makes the next step work the text out again
  std::uint64_t delta_ = 0;  // what a step adds to the word otherwise
};

}  // namespace keldrim
