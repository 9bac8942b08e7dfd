#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/temp_folder.h"

namespace keldrim::testing {

// A stream over a new file of a folder of its own, for bytes written and read back. Not
// std::tmpfile(): the Windows C library makes its files under names counted from the same start
// in every process, so tests that run side by side take each other's names and get no stream.
class ScratchStream {
 public:
  ScratchStream() : file_(std::fopen((folder_ / "stream").string().c_str(), "w+b")) {
    if (file_ == nullptr) std::abort();
  }
  ~ScratchStream() { std::fclose(file_); }
  ScratchStream(const ScratchStream&) = delete;
  ScratchStream& operator=(const ScratchStream&) = delete;

  std::FILE* file() const { return file_; }
  // Everything written so far, from the first byte.
  std::string text() const {
    std::fflush(file_);
    std::rewind(file_);
    std::string text;
    for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_))
      text.push_back(static_cast<char>(c));
    return text;
  }

 private:
  TempFolder folder_;  // made first, removed last
  std::FILE* file_;
};

}  // namespace keldrim::testing
