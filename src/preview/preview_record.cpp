#include "preview/preview_record.h"

#include <cmath>
#include <limits>

#include "drawing/field_reader.h"
#include "drawing/text_to_number.h"

namespace keldrim {
namespace {

struct RecordShape {
  std::string_view tag;
  RecordKind kind;
  int pointCount;  // points read from fields 2 on
  int textField;   // the field shown as text, or 0
  bool placement;  // the points are the element's placement
};

constexpr RecordShape kShapes[] = {
    {"LIN", RecordKind::kLine, 2, 0, false},
    {"MON", RecordKind::kMondo, 4, 10, true},
    {"BIT", RecordKind::kBit, 1, 4, true},
    {"ICO", RecordKind::kIcon, 1, 4, true},
};

const RecordShape* shapeOf(std::string_view line) {
  for (const RecordShape& shape : kShapes) {
    if (line.substr(0, shape.tag.size()) == shape.tag) return &shape;
  }
  return nullptr;
}

// The number a coordinate field holds, as a single-precision value; false when it is beyond
// what single precision holds.
bool readCoordinate(std::string_view text, float& value) {
  const double number = textToNumber(text);
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
    return false;
  }
  value = static_cast<float>(number);
  return true;
}

// Fields 2 on of a record of `shape`; false when one it needs is missing or unreadable.
bool readFields(StringSource& source, const RecordShape& shape, bool lineCut,
                PreviewRecord& record) {
  for (int point = 0; point < shape.pointCount; ++point) {
    for (float* coordinate : {&record.x[point], &record.y[point]}) {
      if (onlyBlanksLeft(source)) return false;
      const std::string field = readField(source);
      if (!readCoordinate(field, *coordinate)) return false;
      if (shape.placement) record.placement.append(field).push_back('\0');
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
  return true;
}

}  // namespace

void readPreviewRecord(const PreviewLine& line, PreviewRecord& record) {
  record.kind = RecordKind::kOther;
  record.pointCount = 0;
  record.text.clear();
  record.textCut = false;
  record.placement.clear();
  const RecordShape* shape = shapeOf(line.text);
  if (shape == nullptr) return;
  StringSource source(line.text);
  readField(source);  // the tag
  if (readFields(source, *shape, line.cut, record)) record.kind = shape->kind;
}

}  // namespace keldrim
