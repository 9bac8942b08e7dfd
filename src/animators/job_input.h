#pragma once

#include "platform/input_file.h"

namespace keldrim {

// Where the detection and the animator read the drawing when it is not the file that the
// settings name: a batch hands each element its block this way.
class JobInput {
 public:
  virtual InputFile open() = 0;

 protected:
  ~JobInput() = default;
};

}  // namespace keldrim
