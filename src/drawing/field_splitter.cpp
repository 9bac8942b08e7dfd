// Taking a record line apart into its fields, in memory, with the field reader's own rules.

#include "drawing/field_splitter.h"

#include <cstddef>
#include <utility>

#include "drawing/field_reader.h"
#include "drawing/text_to_number.h"

namespace keldrim {
namespace {

// The first `count` fields of a record line (fewer when it has fewer). In the drawing the
// line end closes the record's last field, so a line that ends after a separator, or holds
// nothing but blanks, ends in an empty field.
std::vector<std::string> recordFields(std::string_view line, int count) {
  RecordLineSource source(line);
  std::vector<std::string> fields;
  bool another = true;
  while (another && static_cast<int>(fields.size()) < count) {
    if (onlyBlanksLeft(source)) {
      fields.emplace_back();
      break;
    }
    fields.push_back(readField(source, {}, another));
    another = another || source.peek() != -1;
  }
  return fields;
}

// Long fields are cut short in a message, so that the cause stays one readable line.
std::string fieldForMessage(std::string_view field) {
  constexpr std::size_t kShown = 40;
  if (field.size() <= kShown) return std::string(field);
  return std::string(field.substr(0, kShown)) + "...";
}

float numberField(const std::vector<std::string>& fields, std::size_t index) {
  const std::string& field = fields[index];
  std::string what =
      "field " + std::to_string(index + 1) + " (\"" + fieldForMessage(field) + "\") of a record";
  return toSingle(textToNumber(field), what);
}

// "Input past end of file in DRAW.TFX, line 7: the Bit Text record has 3 fields, 5 are needed".
[[noreturn]] void failTooFewFields(ElementKind kind, const RecordOrigin& origin, int found,
                                   int needed) {
  std::string cause = "Input past end of file in " + std::string(origin.file);
  if (origin.line == 0) {
    cause +=
        ": the drawing has too few lines to hold the " + std::string(kindName(kind)) + " element";
  } else {
    cause += ", line " + std::to_string(origin.line) + ": the " + std::string(kindName(kind)) +
             " record has " + std::to_string(found) + (found == 1 ? " field, " : " fields, ") +
             std::to_string(needed) + " are needed";
  }
  fail(cause);
}

}  // namespace

std::vector<std::string> splitFields(std::string_view line, int count, ElementKind kind,
                                     const RecordOrigin& origin) {
  std::vector<std::string> fields = recordFields(line, count);
  const int found = static_cast<int>(fields.size());
  if (found < count) failTooFewFields(kind, origin, found, count);
  return fields;
}

bool hasFields(std::string_view line, int count) {
  return static_cast<int>(recordFields(line, count).size()) == count;
}

MondoRecord splitMondoRecord(std::string_view line, const RecordOrigin& origin) {
  std::vector<std::string> fields =
      splitFields(line, kMondoFields, ElementKind::kMondoFont, origin);
  MondoRecord record;
  for (std::size_t k = 0; k < record.values.size(); ++k)
    record.values[k] = numberField(fields, k + 1);
  record.text1 = std::move(fields[9]);
  record.text2 = std::move(fields[10]);
  return record;
}

BitRecord splitBitRecord(std::string_view line, const RecordOrigin& origin) {
  std::vector<std::string> fields = splitFields(line, kBitFields, ElementKind::kBitText, origin);
  BitRecord record;
  record.x = numberField(fields, 1);
  record.y = numberField(fields, 2);
  record.text1 = std::move(fields[3]);
  record.text2 = std::move(fields[4]);
  return record;
}

}  // namespace keldrim
