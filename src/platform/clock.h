#pragma once

#include <string>

namespace keldrim {

// The time of day, as the clock of the drawings' home system showed it.
class Clock {
 public:
  virtual ~Clock() = default;
  // The local time of day as "hh:mm:ss".
  virtual std::string timeOfDay() = 0;
  // The last digit of the seconds, 0 to 9; polled in a tight loop by the calibration.
  virtual int secondsDigit() = 0;
};

}  // namespace keldrim
