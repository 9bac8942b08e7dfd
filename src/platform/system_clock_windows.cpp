#include <cstdio>

#include "platform/system_clock.h"
#include "platform/windows_calls.h"

namespace keldrim {

std::string SystemClock::timeOfDay() {
  SYSTEMTIME local{};
  ::GetLocalTime(&local);
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", static_cast<unsigned>(local.wHour),
                static_cast<unsigned>(local.wMinute), static_cast<unsigned>(local.wSecond));
  return text;
}

// The last character of timeOfDay(), without building the text: the calibration polls this in
// a tight loop, and its cost is what the title's pauses are measured in.
int SystemClock::secondsDigit() {
  SYSTEMTIME local{};
  ::GetLocalTime(&local);
  return local.wSecond % 10;
}

}  // namespace keldrim
