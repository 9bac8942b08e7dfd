#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace keldrim {

// A blank (zero or positive, negative zero included) or "-", then the magnitude rounded half
// up to 7 significant digits on its exact decimal value, in fixed form or exponent form.
std::string standardNumberText(float value);

// The longest standard number text: the sign, seven digits, the point and an exponent.
inline constexpr std::size_t kLongestNumberText = 13;

// Whole numbers below this magnitude are written as their digits; from it on, rounded to seven
// digits in exponent form.
inline constexpr float kFirstExponentMagnitude = 1e7f;

namespace detail {

// The eight decimal digits of a number below 10^8, one a byte, the first digit in the lowest
// byte: the number is split into halves of four digits, those into two and those into one,
// every lane of the word at once. The quotients by 100 and by 10 are multiplications that are
// exact for the values a lane can hold (below 10^4 and below 100).
inline std::uint64_t digitBytes(std::uint32_t number) {
  std::uint64_t v = number / 10000 | std::uint64_t{number % 10000} << 32;
  const std::uint64_t hundreds = (v * 10486) >> 20 & 0x0000'007f'0000'007full;
  v = hundreds | (v - hundreds * 100) << 16;
  const std::uint64_t tens = (v * 103) >> 10 & 0x000f'000f'000f'000full;
  return tens | (v - tens * 10) << 8;
}

// The number of digits of a number below 10^7, from comparisons that do not wait on each other:
// whatever is written after the text waits for this length, not for the digits.
inline std::size_t digitCount(std::uint32_t number) {
  return 1 + std::size_t{number >= 10} + std::size_t{number >= 100} + std::size_t{number >= 1000} +
         std::size_t{number >= 10000} + std::size_t{number >= 100000} +
         std::size_t{number >= 1000000};
}

// The text of a whole number below 10^7 after its sign (none when `sign` is 0), put together in
// one word and stored at once; `out` has room for eight bytes. The leading zeros are the lowest
// bytes of the eight digits.
inline std::size_t writeWholeText(std::uint32_t number, char sign, char* out) {
  std::size_t length = digitCount(number);
  std::uint64_t word = (digitBytes(number) + 0x3030'3030'3030'3030ull) >> (8 * (8 - length));
  if (sign != 0) {
    word = word << 8 | static_cast<unsigned char>(sign);
    ++length;
  }
  for (int i = 0; i < 8; ++i) out[i] = static_cast<char>(word >> (8 * i));
  return length;
}

// Every other value: rounded to seven digits on its exact decimal value (number_text.cpp).
std::size_t writeGeneralText(float value, char sign, char* out);

// The sign of a negative value, a blank for any other when `blank` says so, then the magnitude.
// A whole number of at most seven digits is its own rounded decimal, in fixed form: the frames
// carry little else, so it takes no trip through the exact decimal expansion. Below 2^24 the
// conversion back is exact; a NaN or an infinity is no such number.
inline std::size_t writeNumberText(float value, char* out, bool blank) {
  const float magnitude = std::fabs(value);
  const char sign = value < 0 ? '-' : blank ? ' ' : '\0';
  if (magnitude < kFirstExponentMagnitude) {
    const auto whole = static_cast<std::uint32_t>(magnitude);
    if (static_cast<float>(whole) == magnitude) return writeWholeText(whole, sign, out);
  }
  return writeGeneralText(value, sign, out);
}

}  // namespace detail

// The standard number text written at `out`, which has room for kLongestNumberText bytes;
// gives its length. The frames write millions of these, so it builds no string and its common
// case is inline.
inline std::size_t writeStandardNumberText(float value, char* out) {
  return detail::writeNumberText(value, out, true);
}

// The coordinate text (below) written likewise. Zero and positive values lose the blank;
// negative zero is not below 0, so it gives 0.
inline std::size_t writeCoordinateText(float value, char* out) {
  return detail::writeNumberText(value, out, false);
}

// The standard number text without its first character, whatever that is (-12 gives 12).
std::string numberText(float value);

// A coordinate as a frame record carries it: the number text for a value that is zero or
// positive (negative zero gives 0), the standard number text, minus sign kept, for a negative.
std::string coordinateText(float value);

// A text field written back into a record: enclosed in double quotes again when it holds a
// comma, so that the record keeps its fields; otherwise unchanged.
std::string recordField(std::string_view text);

}  // namespace keldrim
