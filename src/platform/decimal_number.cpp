// The one reader of decimal numbers: typed answers and record fields both go through it, each
// with its own rule for what may stand around the number.

#include "platform/decimal_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace keldrim {
namespace {

constexpr int kEnd = -1;

bool isDigit(int c) {
  return c >= '0' && c <= '9';
}
bool isBlank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Walks a text byte by byte and remembers where the number's last byte was taken.
class Cursor {
 public:
  Cursor(std::string_view text, BlanksInside blanks) : text_(text), blanks_(blanks) {}

  // The next byte of the number, blanks passed over where the rule allows them.
  int peek() {
    if (blanks_ == BlanksInside::kPassedOver)
      while (isBlank(at(pos_))) ++pos_;
    return at(pos_);
  }
  int peekRaw() const { return at(pos_); }
  void take() { end_ = ++pos_; }
  std::size_t taken() const { return end_; }

 private:
  int at(std::size_t pos) const {
    return pos < text_.size() ? static_cast<unsigned char>(text_[pos]) : kEnd;
  }

  std::string_view text_;
  BlanksInside blanks_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
};

// The parts of a decimal number as written: digits before and after the point, and the
// exponent, which saturates far beyond anything a double can reach.
struct DecimalParts {
  bool negative = false;
  std::string wholeDigits;
  std::string fractionDigits;
  std::int64_t exponent = 0;

  bool hasDigits() const { return !wholeDigits.empty() || !fractionDigits.empty(); }
};

constexpr std::int64_t kExponentLimit = 1'000'000'000;

std::string readDigits(Cursor& cursor) {
  std::string digits;
  while (isDigit(cursor.peek())) {
    digits.push_back(static_cast<char>(cursor.peekRaw()));
    cursor.take();
  }
  return digits;
}

bool readSign(Cursor& cursor) {
  const int c = cursor.peek();
  if (c != '+' && c != '-') return false;
  cursor.take();
  return c == '-';
}

// The exponent after E, e, D or d; 0, with nothing taken, when no digit follows the letter.
std::int64_t readExponent(Cursor& cursor) {
  const int letter = cursor.peek();
  if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return 0;
  const Cursor beforeLetter = cursor;
  cursor.take();
  const bool negative = readSign(cursor);
  const std::string digits = readDigits(cursor);
  if (digits.empty()) {
    cursor = beforeLetter;
    return 0;
  }
  std::int64_t magnitude = 0;
  for (char digit : digits) {
    magnitude = magnitude * 10 + (digit - '0');
    if (magnitude > kExponentLimit) magnitude = kExponentLimit;
  }
  return negative ? -magnitude : magnitude;
}

// The power of ten of the first digit that is not 0; only its sign matters: it tells an
// overflow from an underflow when the value lies outside the range of a double.
std::int64_t leadingPower(const DecimalParts& parts) {
  std::size_t first = parts.wholeDigits.find_first_not_of('0');
  if (first != std::string::npos)
    return static_cast<std::int64_t>(parts.wholeDigits.size() - first) + parts.exponent;
  first = parts.fractionDigits.find_first_not_of('0');
  return -static_cast<std::int64_t>(first) + parts.exponent;
}

// The value, written the way std::from_chars reads it (it knows neither a leading "+" nor the
// exponent letter D).
double decimalValue(const DecimalParts& parts) {
  std::string cleaned = parts.wholeDigits.empty() ? "0" : parts.wholeDigits;
  if (!parts.fractionDigits.empty()) cleaned += "." + parts.fractionDigits;
  if (parts.exponent != 0) cleaned += "e" + std::to_string(parts.exponent);
  double value = 0;
  auto [end, error] = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), value);
  if (error == std::errc::result_out_of_range)
    value = leadingPower(parts) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return parts.negative ? -value : value;
}

}  // namespace

DecimalNumber scanDecimalNumber(std::string_view text, BlanksInside blanks) {
  Cursor cursor(text, blanks);
  const int first = cursor.peekRaw();
  if (first != '+' && first != '-' && first != '.' && !isDigit(first)) return {};
  DecimalParts parts;
  parts.negative = readSign(cursor);
  parts.wholeDigits = readDigits(cursor);
  if (cursor.peek() == '.') {
    cursor.take();
    parts.fractionDigits = readDigits(cursor);
  }
  if (!parts.hasDigits()) return {};
  parts.exponent = readExponent(cursor);
  return {cursor.taken(), decimalValue(parts)};
}

std::optional<float> singlePrecision(double value) {
  // Half a unit in the last place above the largest float: from here on a value rounds to
  // infinity (the tie goes to the even neighbour, which is infinity).
  constexpr double kSingleOverflow = 0x1.ffffffp127;
  constexpr float kLargest = std::numeric_limits<float>::max();
  if (!(std::fabs(value) < kSingleOverflow)) return std::nullopt;
  // Between the largest float and the overflow bound the value rounds to the largest float;
  // say so outright instead of leaning on a conversion that leaves that range to the compiler.
  if (std::fabs(value) > kLargest) return value < 0 ? -kLargest : kLargest;
  return static_cast<float>(value);
}

}  // namespace keldrim
