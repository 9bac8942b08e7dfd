#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace keldrim {

// Whether blanks, tabs, line feeds and carriage returns may stand inside a number. A record
// field passes them over wherever they stand, so "1 2" reads as 12; a typed answer does not.
enum class BlanksInside { kEndTheNumber, kPassedOver };

// The decimal number that a text begins with.
struct DecimalNumber {
  // The bytes from the start of the text to the number's last byte; 0 when the text does not
  // begin with a number.
  std::size_t length = 0;
  // Its value in double precision: beyond a double, an infinity of the number's sign; too
  // small for one, a zero of that sign. 0 when there is no number.
  double value = 0;
};

// Reads the decimal number at the very start of `text`: an optional sign, digits with at most
// one point (at least one digit before or after it), and an optional exponent, the letter E or
// D in either case with an optional sign and digits. An exponent letter with no digit after it
// is not part of the number ("1E" is the number 1 and a letter). Nothing is skipped before the
// number's first byte.
DecimalNumber scanDecimalNumber(std::string_view text, BlanksInside blanks);

// `value` rounded to single precision, or nothing when it rounds beyond it (an infinity or
// not a number included). The one test of single-precision overflow for every number read.
std::optional<float> singlePrecision(double value);

}  // namespace keldrim
