// Whole runs of a single animation: arbitrary drawings, answers and response files, the count
// fixed at 1 by the response file's first item.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "run_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  keldrim::fuzz::limitFileSize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  keldrim::fuzz::runAndCheck(keldrim::fuzz::readRunInput(bytes, "1"));
  return 0;
}
