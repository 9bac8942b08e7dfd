#include "app/startup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_title.h"
#include "platform/interrupt.h"

namespace keldrim {
namespace {

// --- Clock calibration -------------------------------------------------------------------

// Waits for a seconds digit of at most 5, so that the digit + 4 is still a digit the clock
// shows within the same ten seconds.
// Every wait of the start-up ends early when a signal has come (see interrupt.h).
int firstUsableDigit(Clock& clock) {
  int digit = clock.secondsDigit();
  while (digit > 5) {
    throwIfInterrupted();
    digit = clock.secondsDigit();
  }
  return digit;
}

void waitForDigit(Clock& clock, int target) {
  while (clock.secondsDigit() != target) throwIfInterrupted();
}

// Counts, in tens, the polling passes until the clock shows `target`. The count passes 2^28 on
// a fast machine, so it is a 64-bit integer: a single-precision sum would stop growing.
std::int64_t countPassesUntil(Clock& clock, int target) {
  std::int64_t count = 0;
  do {
    throwIfInterrupted();
    count += 10;
  } while (clock.secondsDigit() != target);
  return count;
}

// --- Pauses ------------------------------------------------------------------------------

// A pass is a short chain of dependent multiplications. The chain cannot be folded, so every
// pass is really made, and its length is chosen so that a pass costs about a tenth of a
// clock-polling pass of the calibration: then LoopsPerSecond x 4.5 passes last about 4.5 s.
constexpr int kStepsPerPass = 4;
// Passes between two looks for a signal: a look costs nothing beside them, and a pause still
// ends within a millisecond or so of Ctrl-C.
constexpr std::uint64_t kPassesBetweenLooks = 1 << 16;
constexpr std::uint64_t kSeed = 0x9e3779b97f4a7c15ULL;

std::uint64_t emptyPass(std::uint64_t state) {
  for (int step = 0; step < kStepsPerPass; ++step) state = state * state + 1;
  return state;
}

// floor(limit) as a pass count: none below 1 (and none for a limit that is not a number).
std::uint64_t wholePasses(double limit) {
  if (!(limit >= 1)) return 0;
  constexpr double kMost = 9223372036854775808.0;  // 2^63, far beyond any real pause
  return limit >= kMost ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(std::floor(limit));
}

// --- Title box ---------------------------------------------------------------------------

// Each credit line fills the 35 characters between the box's side walls.
constexpr std::array<std::string_view, 3> kCredits = {
    "   Made by the KELDRIM developers  ",
    "  Turns a still .TFX drawing into  ",
    "  an animated one, frame by frame  ",
};

std::string indent() {
  return std::string(23, ' ');
}

std::string boxLine(std::string_view inside) {
  return indent() + "**" + std::string(inside) + "**";
}

std::string nameInside() {
  return std::string(10, ' ') + std::string(kProgramTitle) + std::string(11, ' ');
}

// --- Title scroll ------------------------------------------------------------------------

constexpr double kTitleSeconds = 4.5;
constexpr double kScrollSeconds = 0.025;
constexpr int kScrollLines = 50;
constexpr double kToneHz = 40;
constexpr double kToneTicks = 0.1;

void scrollTitleAway(Console& console, Speaker& speaker, std::int64_t loopsPerSecond,
                     const Pause& pause) {
  for (int line = 1; line <= kScrollLines; ++line) {
    throwIfInterrupted();
    pause(static_cast<double>(loopsPerSecond) * kScrollSeconds);
    speaker.setForegroundMode();
    speaker.tone(kToneHz, kToneTicks);
    console.blankLines(1);
  }
}

// The eight lines of the title box, top frame first.
std::vector<std::string> titleBoxLines() {
  const std::string frame = indent() + std::string(39, '*');
  const std::string empty = boxLine(std::string(35, ' '));
  std::vector<std::string> lines{frame + " ", empty, boxLine(nameInside())};
  for (std::string_view credit : kCredits) lines.push_back(boxLine(credit));
  lines.push_back(empty);
  lines.push_back(frame);
  return lines;
}

}  // namespace

std::int64_t calibrateClock(Console& console, Clock& clock) {
  console.writeLine("checking clock speed...");
  const int start = firstUsableDigit(clock);
  const int first = start + 2;
  const int second = first + 2;
  waitForDigit(clock, first);
  // The passes of the two seconds from the change to `first` to the change to `second`.
  const std::int64_t loopsPerSecond = countPassesUntil(clock, second) / 2;
  console.clearScreen();
  return loopsPerSecond;
}

std::uint64_t pausePasses(double limit) {
  const std::uint64_t last = wholePasses(limit);
  std::uint64_t state = kSeed;
  std::uint64_t passes = 0;
  while (passes < last) {
    throwIfInterrupted();
    const std::uint64_t stretch = std::min(last - passes, kPassesBetweenLooks);
    for (std::uint64_t counter = 1; counter <= stretch; ++counter) state = emptyPass(state);
    passes += stretch;
  }
  // Handing the chain's end to a volatile keeps the whole loop in the program.
  volatile std::uint64_t sink = state;
  static_cast<void>(sink);
  return passes;
}

void showTitle(Console& console, Speaker& speaker, std::int64_t loopsPerSecond) {
  showTitle(console, speaker, loopsPerSecond, [](double limit) { pausePasses(limit); });
}

void showTitle(Console& console, Speaker& speaker, std::int64_t loopsPerSecond,
               const Pause& pause) {
  console.blankLines(7);
  console.setColour(colour::kBrightWhite);
  for (const std::string& line : titleBoxLines()) console.writeLine(line);
  pause(static_cast<double>(loopsPerSecond) * kTitleSeconds);
  console.blankLines(10);
  scrollTitleAway(console, speaker, loopsPerSecond, pause);
}

}  // namespace keldrim
