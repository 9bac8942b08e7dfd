#include "platform/silent_speaker.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace keldrim {
namespace {

// The system clock ticks about 18.2 times a second; tone lengths are given in its ticks.
constexpr double kTicksPerSecond = 18.2;

}  // namespace

// Nothing can be heard, but in foreground mode the program still waits as long as the tone
// would last, so the title scrolls at its own pace. In background mode a tone would play while
// the program went on, so there is nothing to wait for.
void SilentSpeaker::tone(double /*frequencyHz*/, double ticks) {
  if (!foreground_ || !std::isfinite(ticks) || ticks <= 0) return;
  std::this_thread::sleep_for(std::chrono::duration<double>(ticks / kTicksPerSecond));
}

}  // namespace keldrim
