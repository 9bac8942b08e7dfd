#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace keldrim {

// A blank (zero or positive, negative zero included) or "-", then the magnitude rounded half
// up to 7 significant digits on its exact decimal value, in fixed form or exponent form.
// A value that is not finite is an arithmetic failure.
std::string standardNumberText(float value);

// The standard number text without its first character, whatever that is (-12 gives 12).
std::string numberText(float value);

// A coordinate as a frame record carries it: the number text for a value that is zero or
// positive (negative zero gives 0), the standard number text, minus sign kept, for a negative.
std::string coordinateText(float value);

// The longest standard number text: the sign, seven digits, the point and an exponent.
inline constexpr std::size_t kLongestNumberText = 13;

// The text of `value` written at `out`, which has room for kLongestNumberText bytes: the sign
// of a negative value, a blank for any other when `blank` says so, then the magnitude. Gives
// the end of what it wrote; a value that is not finite is an arithmetic failure.
char* writeNumberText(float value, char* out, bool blank);

// Whole numbers below this have at most seven digits: each is its own rounded decimal, in
// fixed form, so its text is its digits. Below 2^24 every whole number is a float, so the
// conversion to a whole number and back is exact.
inline constexpr float kFirstExponentMagnitude = 1e7f;

// The frames write millions of texts, nearly all of whole numbers below 10^7: those take no
// trip through the exact decimal expansion, nor a call. Any other value, not finite included,
// takes the whole rule.
inline char* writeShortNumberText(float value, char* out, bool blank) {
  const float magnitude = std::fabs(value);
  if (magnitude < kFirstExponentMagnitude) {
    const auto whole = static_cast<std::uint32_t>(magnitude);
    if (static_cast<float>(whole) == magnitude) {
      if (value < 0) {
        *out++ = '-';
      } else if (blank) {
        *out++ = ' ';
      }
      return std::to_chars(out, out + kLongestNumberText - 1, whole).ptr;
    }
  }
  return writeNumberText(value, out, blank);
}

// The same two texts written at `out`, which has room for kLongestNumberText bytes; each gives
// the end of what it wrote, and writes nothing for a value that is not finite.
inline char* writeStandardNumberText(float value, char* out) {
  return writeShortNumberText(value, out, true);
}
inline char* writeCoordinateText(float value, char* out) {
  return writeShortNumberText(value, out, false);
}

// A text field written back into a record: enclosed in double quotes again when it holds a
// comma, so that the record keeps its fields; otherwise unchanged.
std::string recordField(std::string_view text);

// The end of a record line after its coordinates: its two texts as record fields and the line
// end, ",TEXT1,TEXT2\r\n". Its room is asked for once, so a long text is not copied twice.
std::string recordTexts(std::string_view text1, std::string_view text2);

}  // namespace keldrim
