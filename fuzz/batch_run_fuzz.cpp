// Whole runs of a batch: the first line of the input gives the count (2 to 12; anything else
// gives 2), the rest is read as for a single run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "run_harness.h"

namespace {

std::string batchCount(std::string_view line) {
  int count = 0;
  for (char c : line) {
    if (c < '0' || c > '9' || count > 12) break;
    count = count * 10 + (c - '0');
  }
  if (count < 2 || count > 12) count = 2;
  return std::to_string(count);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  keldrim::fuzz::limitFileSize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t lineEnd = bytes.find('\n');
  std::string count = batchCount(bytes.substr(0, lineEnd));
  bytes.remove_prefix(lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1);
  keldrim::fuzz::runAndCheck(keldrim::fuzz::readRunInput(bytes, count));
  return 0;
}
