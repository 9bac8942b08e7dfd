#pragma once

#include <string>

#include "platform/clock.h"

namespace keldrim {

// The clock of the system the program runs on.
class SystemClock final : public Clock {
 public:
  std::string timeOfDay() override;
  int secondsDigit() override;
};

}  // namespace keldrim
