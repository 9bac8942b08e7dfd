#include "platform/answer.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/failure.h"
#include "platform/interrupt.h"

namespace keldrim {

namespace {

constexpr std::string_view kRedo = "Redo from start\n";

// Half a unit in the last place above the largest single-precision value: from here on a
// value would round to infinity.
constexpr double kSingleOverflow = 0x1.ffffffp+127;

std::string_view trimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view takeDigits(std::string_view text, std::size_t& at) {
  std::size_t start = at;
  while (at < text.size() && isDigit(text[at])) ++at;
  return text.substr(start, at - start);
}

// A number as typed: sign, digits with a point, and an exponent after E, e, D or d.
struct NumberParts {
  bool negative = false;
  std::string_view whole;
  std::string_view fraction;
  bool negativeExponent = false;
  std::string_view exponent;
};

// The parts of `text` when all of it is one number; nothing else is one.
std::optional<NumberParts> splitNumber(std::string_view text) {
  NumberParts parts;
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) parts.negative = text[at++] == '-';
  parts.whole = takeDigits(text, at);
  if (at < text.size() && text[at] == '.') parts.fraction = takeDigits(text, ++at);
  if (parts.whole.empty() && parts.fraction.empty()) return std::nullopt;
  if (at < text.size() && std::string_view("EeDd").find(text[at]) != std::string_view::npos) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      parts.negativeExponent = text[at++] == '-';
    }
    parts.exponent = takeDigits(text, at);
    if (parts.exponent.empty()) return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  return parts;
}

// The power of ten of the first digit that is not 0, far enough to tell a huge number from a
// tiny one when neither fits in a double.
long long leadingPower(const NumberParts& parts) {
  long long exponent = 0;
  for (char c : parts.exponent) {
    if (exponent < 1'000'000'000) exponent = exponent * 10 + (c - '0');
  }
  if (parts.negativeExponent) exponent = -exponent;
  std::size_t first = parts.whole.find_first_not_of('0');
  if (first != std::string_view::npos) {
    return exponent + static_cast<long long>(parts.whole.size() - first) - 1;
  }
  first = parts.fraction.find_first_not_of('0');
  if (first == std::string_view::npos) return 0;
  return exponent - static_cast<long long>(first) - 1;
}

// The value in double precision, written the way std::from_chars reads it (it knows neither a
// leading "+" nor the exponent letter D). A number too small for a double is 0; one too large
// for a double is nullopt.
std::optional<double> toDouble(const NumberParts& parts) {
  std::string text = parts.negative ? "-" : "";
  text.append(parts.whole.empty() ? "0" : parts.whole);
  text.append(".").append(parts.fraction.empty() ? "0" : parts.fraction);
  text.append(parts.negativeExponent ? "e-" : "e+")
      .append(parts.exponent.empty() ? "0" : parts.exponent);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (leadingPower(parts) > 0) return std::nullopt;
    return parts.negative ? -0.0 : 0.0;
  }
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A quoted answer may hold commas and keeps its inner blanks; only blanks may follow the
// closing quote. An unquoted answer with a comma would be two fields.
std::optional<std::string> textFromAnswer(std::string_view line) {
  std::string_view text = trimBlanks(line);
  if (text.empty() || text.front() != '"') {
    if (text.find(',') != std::string_view::npos) return std::nullopt;
    return std::string(text);
  }
  std::size_t closing = text.find('"', 1);
  if (closing == std::string_view::npos) {
    // Without a closing quote the answer runs to the end of the line, blanks and all.
    return std::string(line.substr(line.find('"') + 1));
  }
  if (!trimBlanks(text.substr(closing + 1)).empty()) return std::nullopt;
  return std::string(text.substr(1, closing - 1));
}

template <class Parse>
auto readAnswer(Console& console, Parse parse) {
  for (;;) {
    // An answer may be awaited for long: a signal that came meanwhile ends the run here.
    throwIfInterrupted();
    console.write("? ");
    std::optional<std::string> line = console.readLine();
    if (!line) fail("standard input ended while an answer was awaited");
    if (auto answer = parse(*line)) return *answer;
    console.write(kRedo);
  }
}

}  // namespace

std::optional<float> numberFromAnswer(std::string_view line) {
  std::string_view text = trimBlanks(line);
  if (text.empty()) return 0.0F;
  std::optional<NumberParts> parts = splitNumber(text);
  if (!parts) return std::nullopt;
  std::optional<double> value = toDouble(*parts);
  if (!value || !(std::fabs(*value) < kSingleOverflow)) return std::nullopt;
  return static_cast<float>(*value);
}

float readNumberAnswer(Console& console) {
  return readAnswer(console, numberFromAnswer);
}

std::string readTextAnswer(Console& console) {
  return readAnswer(console, textFromAnswer);
}

}  // namespace keldrim
