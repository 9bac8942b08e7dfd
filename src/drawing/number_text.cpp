// The texts that numbers are written as, and the rounding of a number to single precision.

#include "drawing/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/failure.h"

namespace keldrim {
namespace {

constexpr int kSignificantDigits = 7;

// A whole number in limbs of nine decimal digits, the lowest first: a float's exact value is a
// whole number of at most 112 digits times a power of ten.
class ExactWhole {
 public:
  explicit ExactWhole(std::uint32_t value) { limbs_[0] = value; }
  // Multiplies by `factor`, which is below 2^32.
  void multiply(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t k = 0; k < used_; ++k) {
      const std::uint64_t product = limbs_[k] * factor + carry;
      limbs_[k] = static_cast<std::uint32_t>(product % kLimb);
      carry = product / kLimb;
    }
    for (; carry > 0; carry /= kLimb) limbs_[used_++] = static_cast<std::uint32_t>(carry % kLimb);
  }
  // Writes the decimal digits at `out`, without leading zeros; gives their end.
  char* writeDigits(char* out) const {
    out = std::to_chars(out, out + kLimbDigits, limbs_[used_ - 1]).ptr;
    for (std::size_t k = used_ - 1; k-- > 0;) {
      char* const end = out + kLimbDigits;
      const char* const digits = std::to_chars(out, end, limbs_[k]).ptr;
      // Right-aligned in its nine places, zeros before it.
      const std::size_t count = static_cast<std::size_t>(digits - out);
      std::memmove(end - count, out, count);
      std::memset(out, '0', kLimbDigits - count);
      out = end;
    }
    return out;
  }
  static constexpr std::size_t kMostDigits = 117;

 private:
  static constexpr std::uint64_t kLimb = 1'000'000'000;
  static constexpr std::size_t kLimbDigits = 9;
  std::array<std::uint32_t, kMostDigits / kLimbDigits> limbs_;  // the first `used_` are set
  std::size_t used_ = 1;
};

// A magnitude as decimal digits (no leading zeros) times ten to the power `power`: exact at
// first, then rounded to seven significant digits.
struct Decimal {
  std::array<char, ExactWhole::kMostDigits> digits;  // the first `count` are written
  int count = 0;
  int power = 0;
};

// The exact value of a finite magnitude. It is m * 2^e for a whole m below 2^24: a whole
// number when e >= 0, and m * 5^-e tenths to the power -e otherwise.
Decimal exactDecimal(float magnitude) {
  // The bits of a float of sign 0: an exponent field and 23 bits of the fraction, the leading 1
  // left out unless the field is 0.
  const auto bits = std::bit_cast<std::uint32_t>(magnitude);
  const auto field = static_cast<int>(bits >> 23);
  std::uint32_t m = bits & 0x7f'ffff;
  int exponent = -149;
  if (field > 0) {
    m |= 0x80'0000;
    exponent = field - 150;
  }
  if (m == 0) {
    exponent = 0;  // zero, whose single digit is 0
  } else {
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    exponent += zeros;
  }
  ExactWhole whole(m);
  Decimal decimal;
  if (exponent >= 0) {
    for (int left = exponent; left > 0; left -= 30)
      whole.multiply(std::uint64_t{1} << std::min(left, 30));
  } else {
    constexpr int kFivesAtOnce = 13;  // 5^13 is below 2^32
    for (int left = -exponent; left > 0; left -= kFivesAtOnce) {
      std::uint64_t fives = 1;
      for (int k = 0; k < std::min(left, kFivesAtOnce); ++k) fives *= 5;
      whole.multiply(fives);
    }
    decimal.power = exponent;
  }
  decimal.count =
      static_cast<int>(whole.writeDigits(decimal.digits.data()) - decimal.digits.data());
  return decimal;
}

// Rounds half up on the eighth digit; a carry out of the first digit gives a 1 one power of
// ten higher. Trailing zeros go, except the single digit of zero.
void roundToSeven(Decimal& decimal) {
  if (decimal.count > kSignificantDigits) {
    const bool roundUp = decimal.digits[kSignificantDigits] >= '5';
    decimal.power += decimal.count - kSignificantDigits;
    decimal.count = kSignificantDigits;
    int i = kSignificantDigits - 1;
    for (; roundUp && i >= 0 && decimal.digits[i] == '9'; --i) decimal.digits[i] = '0';
    if (roundUp && i >= 0) {
      ++decimal.digits[i];
    } else if (roundUp) {
      decimal.digits[0] = '1';
      ++decimal.power;
    }
  }
  while (decimal.count > 1 && decimal.digits[decimal.count - 1] == '0') {
    --decimal.count;
    ++decimal.power;
  }
}

// One Decimal, rounded where it was worked out: it is not copied on its way.
Decimal roundedMagnitude(float magnitude) {
  Decimal decimal = exactDecimal(magnitude);
  roundToSeven(decimal);
  return decimal;
}

char* put(char* out, const char* from, int count) {
  return std::copy(from, from + count, out);
}

// At most seven digits before and at most seven after the point; no 0 before the point.
char* writeFixedForm(const Decimal& decimal, char* out) {
  const int n = decimal.count;
  const int p = decimal.power;
  const char* digits = decimal.digits.data();
  if (n + p <= 0) {
    *out++ = '.';
    out = std::fill_n(out, -(n + p), '0');
    return put(out, digits, n);
  }
  if (p >= 0) return std::fill_n(put(out, digits, n), p, '0');
  out = put(out, digits, n + p);
  *out++ = '.';
  return put(out, digits + n + p, -p);
}

char* writeExponentForm(const Decimal& decimal, char* out) {
  const int n = decimal.count;
  const int exponent = decimal.power + n - 1;
  *out++ = decimal.digits[0];
  if (n > 1) {
    *out++ = '.';
    out = put(out, decimal.digits.data() + 1, n - 1);
  }
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  *out++ = static_cast<char>('0' + magnitude / 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
}

bool fitsFixedForm(const Decimal& decimal) {
  return decimal.power >= -7 && decimal.power <= 7 && decimal.count + decimal.power <= 7;
}

// The magnitude of a value in fixed or exponent form, through its exact decimal value.
char* writeMagnitude(float magnitude, char* out) {
  const Decimal decimal = roundedMagnitude(magnitude);
  return fitsFixedForm(decimal) ? writeFixedForm(decimal, out) : writeExponentForm(decimal, out);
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
