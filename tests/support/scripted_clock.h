#pragma once

#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "platform/speaker.h"

namespace keldrim::testing {

// A clock whose seconds advance by one every `pollsPerSecond` readings, starting at
// hh:mm:s(startDigit). Makes the calibration take microseconds with a known result: ten times
// the polls of one second.
class ScriptedClock final : public Clock {
 public:
  explicit ScriptedClock(int startDigit = 5, long pollsPerSecond = 3)
      : second_(startDigit), pollsPerSecond_(pollsPerSecond) {}

  std::string timeOfDay() override {
    int s = tick();
    char text[16];
    std::snprintf(text, sizeof text, "12:34:%02d", s % 60);
    return text;
  }
  int secondsDigit() override { return tick() % 10; }
  long readings() const { return readings_; }

 private:
  int tick() {
    int now = second_ + static_cast<int>(readings_ / pollsPerSecond_);
    ++readings_;
    return now;
  }
  int second_;
  long pollsPerSecond_;
  long readings_ = 0;
};

// A speaker that records the tones asked of it.
class RecordingSpeaker final : public Speaker {
 public:
  void setForegroundMode() override { foreground = true; }
  void tone(double frequencyHz, double ticks) override {
    ++tones;
    lastFrequency = frequencyHz;
    lastTicks = ticks;
    if (foreground) ++foregroundTones;
  }
  bool foreground = false;
  int tones = 0;
  int foregroundTones = 0;
  double lastFrequency = 0;
  double lastTicks = 0;
};

}  // namespace keldrim::testing
