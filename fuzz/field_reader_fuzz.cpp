// The field reader over arbitrary bytes, with the rules of a drawing's records and those of the
// response file: it always ends, and every field keeps the shape its rules give it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "drawing/field_reader.h"
#include "platform/failure.h"

namespace keldrim::fuzz {
namespace {

// True when the next field, after the blanks before it, begins with a double quote.
bool nextFieldQuoted(StringSource source) {
  while (source.peek() == ' ') source.advance();
  return source.peek() == '"';
}

void checkUnquotedField(const std::string& field) {
  check(field.find_first_of(",\r\n") == std::string::npos,
        "an unquoted field holds no comma, carriage return or line feed");
  check(field.empty() || field.front() != '\t', "an unquoted field loses its leading tabs");
  check(field.empty() || field.back() != ' ', "an unquoted field loses its trailing blanks");
}

void readEveryField(std::string_view bytes, FieldRules rules) {
  StringSource source(bytes);
  std::size_t fields = 0;
  while (!onlyBlanksLeft(source)) {
    check(++fields <= bytes.size() + 1, "every field read moves on");
    bool quoted = nextFieldQuoted(source);
    std::string field = readField(source, rules);
    check(field.find('\0') == std::string::npos, "NUL bytes are dropped");
    if (!quoted) checkUnquotedField(field);
  }
  bool failed = false;
  try {
    readField(source, rules);
  } catch (const Failure&) {
    failed = true;
  }
  check(failed, "a read with only blanks left is the end-of-file failure");
}

}  // namespace
}  // namespace keldrim::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  keldrim::fuzz::readEveryField(bytes, keldrim::FieldRules{false});
  keldrim::fuzz::readEveryField(bytes, keldrim::FieldRules{true});
  return 0;
}
