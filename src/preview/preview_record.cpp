#include "preview/preview_record.h"

#include <optional>

#include "drawing/field_reader.h"
#include "drawing/text_to_number.h"
#include "platform/decimal_number.h"

namespace keldrim {
namespace {

struct RecordShape {
  std::string_view tag;
  RecordKind kind;
  int pointCount;   // points read from fields 2 on
  int textField;    // the field shown as text, or 0
  bool secondText;  // the field after it is read too, when the record has it
};

constexpr RecordShape kShapes[] = {
    {"LIN", RecordKind::kLine, 2, 0, false},
    {"MON", RecordKind::kMondo, 4, 10, false},
    {"BIT", RecordKind::kBit, 1, 4, false},
    {"ICO", RecordKind::kIcon, 1, 4, true},
};

// The shape of the line's tag: its first three bytes, compared byte by byte (most lines of a
// drawing carry none of the four tags, and the first byte tells).
const RecordShape* shapeOf(std::string_view line) {
  if (line.size() < 3) return nullptr;
  for (const RecordShape& shape : kShapes) {
    if (line[0] == shape.tag[0] && line[1] == shape.tag[1] && line[2] == shape.tag[2])
      return &shape;
  }
  return nullptr;
}

// The number a coordinate field holds, as a single-precision value; false when it is beyond
// what single precision holds.
bool readCoordinate(std::string_view text, float& value) {
  const std::optional<float> single = singlePrecision(textToNumber(text));
  if (!single) return false;
  value = *single;
  return true;
}

// Fields 2 on of a record of `shape`; false when one it needs is missing or unreadable.
bool readFields(StringSource& source, const RecordShape& shape, bool lineCut,
                PreviewRecord& record) {
  for (int point = 0; point < shape.pointCount; ++point) {
    for (float* coordinate : {&record.x[point], &record.y[point]}) {
      if (onlyBlanksLeft(source)) return false;
      if (!readCoordinate(readField(source), *coordinate)) return false;
    }
  }
  record.pointCount = shape.pointCount;
  if (shape.textField == 0) return true;
  for (int field = 2 + 2 * shape.pointCount; field < shape.textField; ++field) {
    if (onlyBlanksLeft(source)) return false;
    readField(source);
  }
  if (onlyBlanksLeft(source)) return false;
  record.text = readField(source);
  // A field that runs to the end of a cut line went on beyond what was read.
  record.textCut = lineCut && source.peek() < 0;
  if (!shape.secondText || record.textCut || onlyBlanksLeft(source)) return true;
  record.text2 = readField(source);
  record.hasText2 = true;
  record.textCut = lineCut && source.peek() < 0;
  return true;
}

}  // namespace

void readPreviewRecord(const PreviewLine& line, PreviewRecord& record) {
  record.kind = RecordKind::kOther;
  record.pointCount = 0;
  record.text.clear();
  record.textCut = false;
  record.text2.clear();
  record.hasText2 = false;
  const RecordShape* shape = shapeOf(line.text);
  if (shape == nullptr) return;
  StringSource source(line.text);
  readField(source);  // the tag
  if (readFields(source, *shape, line.cut, record)) record.kind = shape->kind;
}

}  // namespace keldrim
