// Reading a number from the start of a text, as every numeric field and answer is read.

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "drawing/number_text.h"

namespace keldrim {
namespace {

constexpr int kEnd = -1;

bool isDigit(int c) {
  return c >= '0' && c <= '9';
}
bool isOctalDigit(int c) {
  return c >= '0' && c <= '7';
}
bool isHexDigit(int c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Walks a text byte by byte. Once a decimal number has begun, blanks, tabs and line ends inside
// it are passed over wherever they stand, so "1 2" reads as 12.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  int peek() const { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : kEnd; }
  void advance() { ++pos_; }
  void skipLeadingSpace() {
    while (peek() == ' ' || peek() == '\t' || peek() == '\n') advance();
  }
  // The next byte of a decimal number, blanks inside the number passed over.
  int peekInNumber() {
    while (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r') advance();
    return peek();
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The parts of a decimal number as written: digits before and after the point, and the
// exponent, which saturates far beyond anything a double can reach.
struct DecimalParts {
  bool negative = false;
  std::string wholeDigits;
  std::string fractionDigits;
  std::int64_t exponent = 0;
};

constexpr std::int64_t kExponentLimit = 1'000'000'000;

std::string readDigits(Cursor& cursor) {
  std::string digits;
  while (isDigit(cursor.peekInNumber())) {
    digits.push_back(static_cast<char>(cursor.peek()));
    cursor.advance();
  }
  return digits;
}

bool readSign(Cursor& cursor) {
  int c = cursor.peekInNumber();
  if (c == '+' || c == '-') {
    cursor.advance();
    return c == '-';
  }
  return false;
}

// An exponent letter with no digit after it is not part of the number: "1e" reads as 1.
std::int64_t readExponent(Cursor& cursor) {
  int letter = cursor.peekInNumber();
  if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return 0;
  cursor.advance();
  bool negative = readSign(cursor);
  std::int64_t magnitude = 0;
  for (char digit : readDigits(cursor)) {
    magnitude = magnitude * 10 + (digit - '0');
    if (magnitude > kExponentLimit) magnitude = kExponentLimit;
  }
  return negative ? -magnitude : magnitude;
}

// A decimal number begins with a sign, a digit or the point; a carriage return before it is not
// passed over, unlike the blanks, tabs and line feeds before it.
bool beginsDecimal(int c) {
  return c == '+' || c == '-' || c == '.' || isDigit(c);
}

DecimalParts readDecimalParts(Cursor& cursor) {
  DecimalParts parts;
  if (!beginsDecimal(cursor.peek())) return parts;
  parts.negative = readSign(cursor);
  parts.wholeDigits = readDigits(cursor);
  if (cursor.peekInNumber() == '.') {
    cursor.advance();
    parts.fractionDigits = readDigits(cursor);
  }
  if (!parts.wholeDigits.empty() || !parts.fractionDigits.empty())
    parts.exponent = readExponent(cursor);
  return parts;
}

// The power of ten of the first digit that is not 0, only its sign matters: it tells an
// overflow from an underflow when the value lies outside the range of a double.
std::int64_t leadingPower(const DecimalParts& parts) {
  std::size_t first = parts.wholeDigits.find_first_not_of('0');
  if (first != std::string::npos)
    return static_cast<std::int64_t>(parts.wholeDigits.size() - first) + parts.exponent;
  first = parts.fractionDigits.find_first_not_of('0');
  return -static_cast<std::int64_t>(first) + parts.exponent;
}

double decimalValue(const DecimalParts& parts) {
  if (parts.wholeDigits.empty() && parts.fractionDigits.empty()) return 0;
  std::string cleaned = parts.wholeDigits.empty() ? "0" : parts.wholeDigits;
  if (!parts.fractionDigits.empty()) cleaned += "." + parts.fractionDigits;
  if (parts.exponent != 0) cleaned += "e" + std::to_string(parts.exponent);
  double value = 0;
  auto [end, error] = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), value);
  if (error == std::errc::result_out_of_range)
    value = leadingPower(parts) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return parts.negative ? -value : value;
}

// Hexadecimal digits to a double, correctly rounded; too many digits give infinity.
double hexValue(std::string_view digits) {
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return 0;
  digits.remove_prefix(first);
  double value = 0;
  auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::hex);
  if (error == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
  return value;
}

// Octal digits regrouped as hexadecimal ones, three bits each, so both share one rounding.
std::string octalAsHex(std::string_view octal) {
  std::string bits;
  for (char digit : octal) {
    int value = digit - '0';
    for (int bit = 2; bit >= 0; --bit) bits.push_back(((value >> bit) & 1) ? '1' : '0');
  }
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::size_t i = 0; i < bits.size(); i += 4) {
    int nibble = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 +
                 (bits[i + 3] - '0');
    hex.push_back(kHexDigits[nibble]);
  }
  return hex;
}

// After "&": "&H" hexadecimal, "&O" or a bare "&" octal. No blanks are passed over here.
double ampersandValue(Cursor& cursor) {
  cursor.advance();
  bool hex = cursor.peek() == 'H' || cursor.peek() == 'h';
  if (hex || cursor.peek() == 'O' || cursor.peek() == 'o') cursor.advance();
  std::string digits;
  while (hex ? isHexDigit(cursor.peek()) : isOctalDigit(cursor.peek())) {
    digits.push_back(static_cast<char>(cursor.peek()));
    cursor.advance();
  }
  return hexValue(hex ? digits : octalAsHex(digits));
}

}  // namespace

double textToNumber(std::string_view text) {
  Cursor cursor(text);
  cursor.skipLeadingSpace();
  if (cursor.peek() == '&') return ampersandValue(cursor);
  DecimalParts parts = readDecimalParts(cursor);
  return decimalValue(parts);
}

}  // namespace keldrim
