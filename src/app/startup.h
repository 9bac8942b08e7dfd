#pragma once

#include <cstdint>
#include <functional>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/speaker.h"

namespace keldrim {

// Measures how many clock-polling passes the machine makes: ten times the passes of one
// second. Prints "checking clock speed..." first and clears the screen at the end.
std::int64_t calibrateClock(Console& console, Clock& clock);

// A busy loop of floor(limit) empty passes (none below 1) that the compiler cannot remove;
// returns the number of passes made. Throws Failure as soon as a signal has come (interrupt.h),
// as do the calibration's waits.
std::uint64_t pausePasses(double limit);

// The title box in colour 15, a pause of about four and a half seconds, and fifty scroll lines,
// each after a short pause and a tone. Leaves the colour at 15.
void showTitle(Console& console, Speaker& speaker, std::int64_t loopsPerSecond);

// How showTitle waits: given the limit L, makes a pause of L passes.
using Pause = std::function<void(double limit)>;

// showTitle with its pauses handed to `pause` instead of pausePasses.
void showTitle(Console& console, Speaker& speaker, std::int64_t loopsPerSecond, const Pause& pause);

}  // namespace keldrim
