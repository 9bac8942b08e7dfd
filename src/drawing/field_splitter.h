#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/element_kind.h"

namespace keldrim {

// The fields of a Mondo Font record: its eight coordinates (fields 2 to 9) and two texts
// (fields 10 and 11).
struct MondoRecord {
  std::array<float, 8> values{};
  std::string text1;
  std::string text2;
};

// The fields of a Bit Text record: x and y (fields 2 and 3) and two texts (fields 4 and 5).
struct BitRecord {
  float x = 0;
  float y = 0;
  std::string text1;
  std::string text2;
};

// Where a record line was read: the file's name and the line's number there, counted from 1.
// Line 0 is a record that no line of the file reached, as in a drawing too short for its element.
struct RecordOrigin {
  std::string_view file;
  std::uint64_t line = 0;
};

// Records are split in memory with exactly the field reader's rules, applied to the record
// line's text; its line end closes its last field. A record with too few fields fails with "Input
// past end of file" and says where it was read and how many fields it has against how many are
// needed; fields after the last one needed are never looked at. A number beyond single precision is
// an arithmetic failure.
MondoRecord splitMondoRecord(std::string_view line, const RecordOrigin& origin);
BitRecord splitBitRecord(std::string_view line, const RecordOrigin& origin);

// The number of fields of a Mondo Font record and of a Bit Text record.
inline constexpr int kMondoFields = 11;
inline constexpr int kBitFields = 5;

// True when the record line has at least `count` fields, so that splitting it finds them all.
bool hasFields(std::string_view line, int count);

// The first `count` fields of a record line of an element of `kind`, as texts (fields 1 to
// count, index 0 is field 1).
std::vector<std::string> splitFields(std::string_view line, int count, ElementKind kind,
                                     const RecordOrigin& origin);

}  // namespace keldrim
