// The texts that numbers are written as, and the rounding of a number to single precision.

#include "drawing/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/failure.h"

namespace keldrim {
namespace {

// A magnitude rounded to seven significant digits: the digits read as a whole number, times
// ten to the power `power`. No trailing zeros, except the single digit of zero.
struct RoundedDecimal {
  std::string digits;
  int power = 0;
};

constexpr int kSignificantDigits = 7;
// A float's exact decimal value has at most 112 significant digits, so this many digits after
// the first one print it without any rounding.
constexpr int kExactPrecision = 120;

// Scientific text of the exact value: one digit, the point, kExactPrecision digits, "e", the
// exponent. The digits are gathered without the point.
RoundedDecimal exactDecimal(float magnitude) {
  std::array<char, kExactPrecision + 16> buffer{};
  auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                           std::chars_format::scientific, kExactPrecision)
                 .ptr;
  RoundedDecimal exact;
  const char* c = buffer.data();
  for (; c != end && *c != 'e'; ++c)
    if (*c != '.') exact.digits.push_back(*c);
  int exponent = 0;
  std::from_chars(c + 1 + (c[1] == '+'), end, exponent);
  exact.power = exponent - static_cast<int>(exact.digits.size()) + 1;
  return exact;
}

// Rounds half up on the eighth digit; a carry out of the first digit gives a 1 one power of
// ten higher.
RoundedDecimal roundToSeven(RoundedDecimal exact) {
  int dropped = static_cast<int>(exact.digits.size()) - kSignificantDigits;
  bool roundUp = exact.digits[kSignificantDigits] >= '5';
  exact.digits.resize(kSignificantDigits);
  exact.power += dropped;
  if (roundUp) {
    int i = kSignificantDigits - 1;
    for (; i >= 0 && exact.digits[i] == '9'; --i) exact.digits[i] = '0';
    if (i >= 0) {
      ++exact.digits[i];
    } else {
      exact.digits.insert(exact.digits.begin(), '1');
      exact.digits.pop_back();
      ++exact.power;
    }
  }
  return exact;
}

void dropTrailingZeros(RoundedDecimal& decimal) {
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
    decimal.digits.pop_back();
    ++decimal.power;
  }
}

RoundedDecimal roundedMagnitude(float magnitude) {
  if (magnitude == 0) return {"0", 0};
  RoundedDecimal decimal = roundToSeven(exactDecimal(magnitude));
  dropTrailingZeros(decimal);
  return decimal;
}

// At most seven digits before and at most seven after the point; no 0 before the point.
std::string fixedForm(const RoundedDecimal& decimal) {
  const int n = static_cast<int>(decimal.digits.size());
  const int p = decimal.power;
  if (n + p <= 0) return "." + std::string(-(n + p), '0') + decimal.digits;
  if (p >= 0) return decimal.digits + std::string(p, '0');
  return decimal.digits.substr(0, n + p) + "." + decimal.digits.substr(n + p);
}

std::string exponentForm(const RoundedDecimal& decimal) {
  const int n = static_cast<int>(decimal.digits.size());
  const int exponent = decimal.power + n - 1;
  std::string text(1, decimal.digits[0]);
  if (n > 1) text += "." + decimal.digits.substr(1);
  text += exponent < 0 ? "E-" : "E+";
  const int magnitude = std::abs(exponent);
  text.push_back(static_cast<char>('0' + magnitude / 10));
  text.push_back(static_cast<char>('0' + magnitude % 10));
  return text;
}

bool fitsFixedForm(const RoundedDecimal& decimal) {
  int n = static_cast<int>(decimal.digits.size());
  return decimal.power >= -7 && decimal.power <= 7 && n + decimal.power <= 7;
}

// The magnitude of a value in fixed or exponent form, through its exact decimal expansion.
char* writeMagnitude(float magnitude, char* out) {
  const RoundedDecimal decimal = roundedMagnitude(magnitude);
  const std::string text = fitsFixedForm(decimal) ? fixedForm(decimal) : exponentForm(decimal);
  return std::copy(text.begin(), text.end(), out);
}

}  // namespace

char* writeNumberText(float value, char* out, bool blank) {
  if (!std::isfinite(value)) fail("arithmetic failure: a number to be written is not finite");
  if (value < 0) {
    *out++ = '-';
  } else if (blank) {
    *out++ = ' ';
  }
  return writeMagnitude(std::fabs(value), out);
}

std::string standardNumberText(float value) {
  char text[kLongestNumberText];
  return std::string(text, writeStandardNumberText(value, text));
}

std::string numberText(float value) {
  return standardNumberText(value).substr(1);
}

std::string coordinateText(float value) {
  char text[kLongestNumberText];
  return std::string(text, writeCoordinateText(value, text));
}

namespace {

bool needsQuotes(std::string_view text) {
  return text.find(',') != std::string_view::npos;
}

void appendRecordField(std::string& record, std::string_view text) {
  if (needsQuotes(text)) {
    record.append("\"").append(text).append("\"");
  } else {
    record.append(text);
  }
}

}  // namespace

std::string recordField(std::string_view text) {
  std::string field;
  field.reserve(text.size() + 2);
  appendRecordField(field, text);
  return field;
}

std::string recordTexts(std::string_view text1, std::string_view text2) {
  std::string texts;
  texts.reserve(text1.size() + text2.size() + 8);
  texts.append(",");
  appendRecordField(texts, text1);
  texts.append(",");
  appendRecordField(texts, text2);
  texts.append("\r\n");
  return texts;
}

}  // namespace keldrim
