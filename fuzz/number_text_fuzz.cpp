// textToNumber and the answer rule over arbitrary text, and the number texts of arbitrary
// single-precision values: the two forms, the sign character, the digits of whole numbers, the
// written texts, and the value read back within one unit of the seventh digit.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "drawing/number_text.h"
#include "drawing/text_to_number.h"
#include "platform/answer.h"
#include "platform/failure.h"
#include "support/written_texts.h"

namespace keldrim::fuzz {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool allDigits(std::string_view text) {
  for (char c : text)
    if (!isDigit(c)) return false;
  return true;
}

// The digit string and the power of ten of its last digit that a number text stands for.
struct Digits {
  int n = 0;  // significant digits
  int p = 0;  // power of ten of the last one
};

bool fixedFormFits(Digits d) {
  return d.p >= -7 && d.p <= 7 && d.n + d.p <= 7;
}

// "1.2345E-04": one digit, an optional point and more digits, E, a sign, two digits.
bool readExponentForm(std::string_view text, Digits& d) {
  std::size_t e = text.find('E');
  if (e == std::string_view::npos) return false;
  std::string_view mantissa = text.substr(0, e), exponent = text.substr(e + 1);
  check(exponent.size() == 3 && (exponent[0] == '+' || exponent[0] == '-') &&
            allDigits(exponent.substr(1)),
        "the exponent is a sign and two digits");
  check(!mantissa.empty() && isDigit(mantissa[0]) && mantissa[0] != '0',
        "the exponent form starts with a digit other than 0");
  std::string digits(1, mantissa[0]);
  if (mantissa.size() > 1) {
    check(mantissa[1] == '.' && mantissa.size() > 2 && allDigits(mantissa.substr(2)),
          "the exponent form's other digits follow a point");
    digits += mantissa.substr(2);
  }
  check(digits.size() == 1 || digits.back() != '0', "trailing zeros are dropped");
  int power = (exponent[1] - '0') * 10 + (exponent[2] - '0');
  if (exponent[0] == '-') power = -power;
  d.n = static_cast<int>(digits.size());
  d.p = power - (d.n - 1);
  return true;
}

// "150", "12.5", ".0001": digits and at most one point, no 0 before the point.
Digits readFixedForm(std::string_view text) {
  std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  check(allDigits(whole) && allDigits(fraction), "the fixed form is digits and one point");
  check(point == std::string_view::npos || !fraction.empty(), "a point has digits after it");
  check(fraction.empty() || fraction.back() != '0', "trailing zeros after the point are dropped");
  check(whole != "0" || point == std::string_view::npos, "there is no 0 before the point");
  check(whole.size() <= 1 || whole[0] != '0', "no leading zeros");
  std::string digits = std::string(whole) + std::string(fraction);
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    check(text == "0", "zero is the single digit 0");
    return {1, 0};
  }
  Digits d;
  if (point == std::string_view::npos) {
    std::size_t last = digits.find_last_not_of('0');
    d.n = static_cast<int>(last + 1);
    d.p = static_cast<int>(digits.size() - last - 1);
  } else {
    d.n = static_cast<int>(digits.size() - first);
    d.p = -static_cast<int>(fraction.size());
  }
  return d;
}

// The power of ten of the first significant digit of a value that is not zero.
int leadingPower(float value) {
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                              std::chars_format::scientific);
  std::string_view written(text, static_cast<std::size_t>(result.ptr - text));
  std::size_t exponent = written.find('e') + 1;
  if (written[exponent] == '+') ++exponent;  // from_chars takes no plus sign
  int power = 0;
  std::from_chars(written.data() + exponent, written.data() + written.size(), power);
  return power;
}

void checkNumberTexts(float value) {
  std::string standard = standardNumberText(value);
  check(!standard.empty() && standard[0] == (value < 0 ? '-' : ' '),
        "a blank for zero or more, a minus sign for a negative value");
  check(numberText(value) == standard.substr(1), "numberText drops the first character");
  char written[kLongestNumberText];
  check(std::string_view(written, writeStandardNumberText(value, written)) == standard,
        "the written text is the standard number text");
  check(testing::coordinateText(value) == (value < 0 ? standard : standard.substr(1)),
        "a coordinate keeps the minus sign and drops the blank");
  const float size = std::fabs(value);
  if (size < 1e7f && size == std::floor(size))
    check(standard.substr(1) == std::to_string(static_cast<long>(size)),
          "a whole number below 10^7 is written as its digits");

  std::string_view magnitude = std::string_view(standard).substr(1);
  Digits d;
  if (readExponentForm(magnitude, d)) {
    check(!fixedFormFits(d), "the exponent form only where the fixed form does not fit");
  } else {
    d = readFixedForm(magnitude);
    check(fixedFormFits(d), "the fixed form keeps seven digits on each side of the point");
  }
  check(d.n <= 7, "at most seven significant digits");

  float back = toSingle(textToNumber(standard), "the number text read back");
  if (value == 0) {
    check(back == 0, "zero reads back as zero");
    return;
  }
  double unit = std::pow(10.0, leadingPower(value) - 6);
  check(std::fabs(static_cast<double>(back) - static_cast<double>(value)) <= unit,
        "the text reads back within one unit of the seventh digit");
}

void checkTextToNumber(std::string_view text) {
  double value = textToNumber(text);
  check(!std::isnan(value), "textToNumber gives a number");
  float single = 0;
  try {
    single = toSingle(value, "the fuzz text");
  } catch (const Failure&) {
    check(!std::isfinite(value) || std::fabs(value) > FLT_MAX,
          "only a value beyond single precision is refused");
    return;
  }
  check(std::isfinite(single) && single == static_cast<float>(value),
        "toSingle rounds to the nearest single-precision value");
  checkNumberTexts(single);
}

// An answer that is taken is one decimal number alone, which a field reads the same way.
void checkAnswer(std::string_view text) {
  const std::optional<float> answer = numberFromAnswer(text);
  if (!answer) return;
  check(text.find_first_of("&\t\r\n") == std::string_view::npos,
        "an answer with an ampersand, a tab or a line end is not a number");
  check(*answer == toSingle(textToNumber(text), "the answer"),
        "an answer is the number that a field of the same text reads as");
}

}  // namespace
}  // namespace keldrim::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  keldrim::fuzz::checkTextToNumber(text);
  keldrim::fuzz::checkAnswer(text);
  if (size >= sizeof(float)) {
    float value = 0;
    std::memcpy(&value, data, sizeof value);
    if (std::isfinite(value)) keldrim::fuzz::checkNumberTexts(value);
  }
  return 0;
}
