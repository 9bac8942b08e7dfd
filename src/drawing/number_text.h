#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace keldrim {

// A blank (zero or positive, negative zero included) or "-", then the magnitude rounded half
// up to 7 significant digits on its exact decimal value, in fixed form or exponent form.
// A value that is not finite is an arithmetic failure.
std::string standardNumberText(float value);

// The standard number text without its first character, whatever that is (-12 gives 12).
std::string numberText(float value);

// The longest standard number text: the sign, seven digits, the point and an exponent.
inline constexpr std::size_t kLongestNumberText = 13;

// The text of `value` written at `out`, which has room for kLongestNumberText bytes: the sign
// of a negative value, a blank for any other when `blank` says so, then the magnitude. Gives
// the end of what it wrote; a value that is not finite is an arithmetic failure.
char* writeNumberText(float value, char* out, bool blank);

// Written at `out`, which has room for kLongestNumberText bytes; each gives the end of what it
// wrote, and writes nothing for a value that is not finite. The standard number text:
inline char* writeStandardNumberText(float value, char* out) {
  return writeNumberText(value, out, true);
}
// A coordinate as a frame record carries it: the number text for a value that is zero or
// positive (negative zero gives 0), the standard number text, minus sign kept, for a negative.
inline char* writeCoordinateText(float value, char* out) {
  return writeNumberText(value, out, false);
}

// A text field written back into a record: enclosed in double quotes again when it holds a
// comma, so that the record keeps its fields; otherwise unchanged.
std::string recordField(std::string_view text);

// The end of a record line after its coordinates: its two texts as record fields and the line
// end, ",TEXT1,TEXT2\r\n". Its room is asked for once, so a long text is not copied twice.
std::string recordTexts(std::string_view text1, std::string_view text2);

}  // namespace keldrim
