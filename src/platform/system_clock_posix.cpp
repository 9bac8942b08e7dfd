#include <cstdio>
#include <ctime>

#include "platform/failure.h"
#include "platform/system_clock.h"

namespace keldrim {
namespace {

// The local time of day, broken down. time() is the cheap reading of the system clock, and
// localtime_r keeps the seconds right for any zone offset, leap seconds included.
std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (now == static_cast<std::time_t>(-1) || ::localtime_r(&now, &local) == nullptr)
    fail("cannot read the time of day");
  return local;
}

}  // namespace

std::string SystemClock::timeOfDay() {
  const std::tm local = localNow();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

// The last character of timeOfDay(), without building the text: the calibration polls this in
// a tight loop, and its cost is what the title's pauses are measured in.
int SystemClock::secondsDigit() {
  return localNow().tm_sec % 10;
}

}  // namespace keldrim
