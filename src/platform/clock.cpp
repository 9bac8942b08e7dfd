// Not yet written.
#include "platform/clock.h"
#include "platform/failure.h"
namespace keldrim {
std::string SystemClock::timeOfDay() { return "00:00:00"; }
int SystemClock::secondsDigit() { return 0; }
}  // namespace keldrim
