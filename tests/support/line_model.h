#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keldrim::testing {

// The drawing rules worked out the plainest way, a byte at a time, as the yardstick for the
// line reader and the held-back copy: a line ends at a CR, a LF right after it belongs to that
// end, a lone LF is part of the line, the first Ctrl-Z ends the drawing, and bytes after the
// last line end make one more line.
struct ModelLine {
  std::string text;
  std::string end;  // "\r\n", "\r", or empty for a last line without one
};

inline std::vector<ModelLine> modelLines(std::string_view drawing) {
  drawing = drawing.substr(0, drawing.find('\x1a'));
  std::vector<ModelLine> lines;
  ModelLine line;
  for (std::size_t k = 0; k < drawing.size(); ++k) {
    if (drawing[k] != '\r') {
      line.text.push_back(drawing[k]);
      continue;
    }
    const bool withLineFeed = k + 1 < drawing.size() && drawing[k + 1] == '\n';
    line.end = withLineFeed ? "\r\n" : "\r";
    if (withLineFeed) ++k;
    lines.push_back(line);
    line = ModelLine{};
  }
  if (!line.text.empty()) lines.push_back(line);
  return lines;
}

// What the held-back copy must give, worked out with a plain ring of whole lines.
struct ModelCopy {
  std::string copied;
  std::vector<std::string> held;
  std::vector<std::uint64_t> heldNumbers;  // counted from 1 at the drawing's first line
  bool lastWentOutAtOnce = false;
};

struct ModelRules {
  bool emptyLineWhileFilling = false;
  bool dropEmptyLines = false;
  std::string tag = {};
  std::string dropTag = {};
  bool (*keeps)(std::string_view) = nullptr;
};

inline ModelCopy modelCopy(std::string_view drawing, std::size_t held, const ModelRules& rules) {
  ModelCopy copy;
  std::vector<std::string> ring;
  std::vector<std::uint64_t> numbers;
  std::uint64_t number = 0;
  bool afterTagged = false;
  for (const ModelLine& line : modelLines(drawing)) {
    ++number;
    if (!afterTagged && !rules.tag.empty() && line.text.starts_with(rules.tag)) {
      copy.copied += line.text + "\r\n";
      afterTagged = true;
      continue;
    }
    afterTagged = false;
    ring.push_back(line.text);
    numbers.push_back(number);
    if (ring.size() <= held) {
      if (rules.emptyLineWhileFilling) copy.copied += "\r\n";
      continue;
    }
    const std::string passing = ring.front();
    ring.erase(ring.begin());
    numbers.erase(numbers.begin());
    if (rules.dropEmptyLines && passing.empty()) continue;
    if (!rules.dropTag.empty() && passing.starts_with(rules.dropTag)) continue;
    if (rules.keeps != nullptr && !rules.keeps(passing)) continue;
    copy.copied += passing + "\r\n";
  }
  copy.held = ring;
  copy.heldNumbers = numbers;
  copy.lastWentOutAtOnce = afterTagged;
  return copy;
}

}  // namespace keldrim::testing
