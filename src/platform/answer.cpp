#include "platform/answer.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/decimal_number.h"
#include "platform/failure.h"
#include "platform/interrupt.h"

namespace keldrim {

namespace {

constexpr std::string_view kRedo = "Redo from start\n";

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

std::string_view trimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// The whole answer, blanks around it dropped, must be one number: no blank inside it and
// nothing after it.
std::optional<float> numberFromAnswer(std::string_view line) {
  const std::string_view text = trimBlanks(line);
  if (text.empty()) return 0.0F;
  const DecimalNumber number = scanDecimalNumber(text, BlanksInside::kEndTheNumber);
  if (number.length != text.size()) return std::nullopt;
  return singlePrecision(number.value);
}

float readNumberAnswer(Console& console) {
  return readAnswer(console, numberFromAnswer);
}

std::string readTextAnswer(Console& console) {
  return readAnswer(console, textFromAnswer);
}

}  // namespace keldrim
