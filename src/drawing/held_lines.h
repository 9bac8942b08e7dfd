#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/line_reader.h"

namespace keldrim {

// The lines of a drawing as text, one string for all of them: a group of a million short
// lines costs their bytes and an offset each.
class HeldLines {
 public:
  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](std::size_t k) const {
    const std::size_t start = k == 0 ? 0 : ends_[k - 1];
    return std::string_view(bytes_).substr(start, ends_[k] - start);
  }
  void add(LineReader& reader, const LinePlace& line) {
    reader.append(line.start, line.textEnd, bytes_);
    ends_.push_back(bytes_.size());
  }
  // Room for `lines` lines of `bytes` bytes in all, asked for once.
  void reserve(std::size_t bytes, std::size_t lines) {
    bytes_.reserve(bytes);
    ends_.reserve(lines);
  }

 private:
  std::string bytes_;
  std::vector<std::size_t> ends_;
};

}  // namespace keldrim
