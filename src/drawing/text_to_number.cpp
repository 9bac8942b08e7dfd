// Reading a number from the start of a field, as every numeric field and response-file item is
// read: the decimal number it begins with, or a whole number after "&".

#include "drawing/text_to_number.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/decimal_number.h"
#include "platform/failure.h"

namespace keldrim {
namespace {

bool isOctalDigit(char c) {
  return c >= '0' && c <= '7';
}
bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A carriage return before the number is not passed over, unlike the blanks, tabs and line
// feeds before it.
std::string_view skipLeadingSpace(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\n");
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// Hexadecimal digits to a double, correctly rounded; too many digits give infinity.
double hexValue(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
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
    const int value = digit - '0';
    for (int bit = 2; bit >= 0; --bit) bits.push_back(((value >> bit) & 1) ? '1' : '0');
  }
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::size_t i = 0; i < bits.size(); i += 4) {
    const int nibble = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 +
                       (bits[i + 3] - '0');
    hex.push_back(kHexDigits[nibble]);
  }
  return hex;
}

// The text after "&": "H" and hexadecimal digits, "O" or nothing and octal digits. No blanks
// are passed over here.
double ampersandValue(std::string_view text) {
  const bool hex = !text.empty() && (text[0] == 'H' || text[0] == 'h');
  if (hex || (!text.empty() && (text[0] == 'O' || text[0] == 'o'))) text.remove_prefix(1);
  std::size_t count = 0;
  while (count < text.size() && (hex ? isHexDigit(text[count]) : isOctalDigit(text[count])))
    ++count;
  const std::string_view digits = text.substr(0, count);
  return hex ? hexValue(digits) : hexValue(octalAsHex(digits));
}

}  // namespace

double textToNumber(std::string_view text) {
  text = skipLeadingSpace(text);
  if (!text.empty() && text[0] == '&') return ampersandValue(text.substr(1));
  return scanDecimalNumber(text, BlanksInside::kPassedOver).value;
}

float toSingle(double value, std::string_view what) {
  const std::optional<float> single = singlePrecision(value);
  if (!single) fail("arithmetic overflow: " + std::string(what) + " is beyond single precision");
  return *single;
}

}  // namespace keldrim
