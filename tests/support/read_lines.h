#pragma once

#include <string>
#include <vector>

#include "drawing/line_reader.h"
#include "platform/file_system.h"

namespace keldrim::testing {

// Every line of the file as the line reader gives it, whole.
inline std::vector<std::string> readLines(InputFile&& file) {
  LineReader reader(file);
  std::vector<std::string> lines;
  while (reader.next()) {
    std::string text;
    reader.append(reader.place().start, reader.place().textEnd, text);
    lines.push_back(text);
  }
  return lines;
}

inline std::vector<std::string> readLines(InputFile& file) {
  return readLines(std::move(file));
}

// The first line, or "<no line>".
inline std::string firstLine(InputFile&& file) {
  std::vector<std::string> lines = readLines(std::move(file));
  return lines.empty() ? "<no line>" : lines.front();
}

}  // namespace keldrim::testing
