#pragma once

// A dialogue run whose clock, speaker or console plays a signal at a chosen moment, as the
// interrupted run's tests make it.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/speaker.h"
#include "support/played_signal.h"
#include "support/scripted_clock.h"
#include "support/scripted_console.h"

namespace keldrim::testing {

// Where the signal comes: at the n-th reading of the clock (the clock check), the n-th tone
// (the title's scroll), the n-th answer read (the questions) or as a text is written.
struct Moment {
  std::string name;
  int clockReading = 0;
  int tone = 0;
  int answer = 0;
  int signal = SIGINT;
  std::string_view text = {};
};

inline std::ostream& operator<<(std::ostream& out, const Moment& moment) {
  return out << moment.name;
}

class SignallingClock final : public Clock {
 public:
  explicit SignallingClock(const Moment& moment) : moment_(moment) {}
  std::string timeOfDay() override { return clock_.timeOfDay(); }
  int secondsDigit() override {
    if (++readings_ == moment_.clockReading) playSignal(moment_.signal);
    return clock_.secondsDigit();
  }

 private:
  const Moment& moment_;
  ScriptedClock clock_;
  int readings_ = 0;
};

class SignallingSpeaker final : public Speaker {
 public:
  explicit SignallingSpeaker(const Moment& moment) : moment_(moment) {}
  void setForegroundMode() override {}
  void tone(double, double) override {
    if (++tones_ == moment_.tone) playSignal(moment_.signal);
  }

 private:
  const Moment& moment_;
  int tones_ = 0;
};

// The scripted console, with the signal coming while an answer is awaited: the read returns
// with nothing, as a read that the signal broke off does.
class SignallingConsole final : public Console {
 public:
  SignallingConsole(const Moment& moment, std::vector<std::string> answers)
      : screen_(std::move(answers)), moment_(moment) {}
  void clearScreen() override { screen_.clearScreen(); }
  void setColour(int colour) override { screen_.setColour(colour); }
  void write(std::string_view text) override {
    if (!moment_.text.empty() && text.find(moment_.text) != std::string_view::npos)
      playSignal(moment_.signal);
    screen_.write(text);
  }
  std::optional<std::string> readLine() override {
    if (++answers_ == moment_.answer) {
      playSignal(moment_.signal);
      return std::nullopt;
    }
    return screen_.readLine();
  }
  void restoreTerminal() override { screen_.restoreTerminal(); }

  ScriptedConsole screen_;
  std::string errors;

 protected:
  void writeErrorText(std::string_view text) override { errors.append(text); }

 private:
  const Moment& moment_;
  int answers_ = 0;
};

class InterruptedRun : public ::testing::TestWithParam<Moment> {
 protected:
  void TearDown() override { endPlayedSignals(); }
};

}  // namespace keldrim::testing
