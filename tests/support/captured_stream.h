#pragma once

#include <cstdio>
#include <string>

#include "support/scratch_stream.h"

namespace keldrim::testing {

// A temporary stream whose written bytes can be read back.
class CapturedStream {
 public:
  std::FILE* file() { return stream_.file(); }
  std::string text() { return stream_.text(); }

 private:
  ScratchStream stream_;
};

}  // namespace keldrim::testing
