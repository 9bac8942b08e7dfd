#pragma once

#include <array>
#include <vector>
#include <string>
#include <string_view>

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

// Records are split in memory with exactly the field reader's rules, applied to the record line
// followed by CR LF. A record with too few fields fails with "Input past end of file"; fields
// after the last one needed are never looked at. A number beyond single precision is an
// arithmetic failure.
MondoRecord splitMondoRecord(std::string_view line);
BitRecord splitBitRecord(std::string_view line);

// The first `count` fields of a record line, as texts (fields 1 to count, index 0 is field 1).
std::vector<std::string> splitFields(std::string_view line, int count);

}  // namespace keldrim
