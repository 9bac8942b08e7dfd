#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace keldrim::bench {

// A console that shows nothing and has no answers: the measured work needs none, and a
// question asked by mistake ends in a failure instead of waiting.
class QuietConsole final : public Console {
 public:
  void clearScreen() override {}
  void setColour(int) override {}
  void write(std::string_view) override {}
  std::optional<std::string> readLine() override { return std::nullopt; }
  void restoreTerminal() override {}

 protected:
  void writeErrorText(std::string_view) override {}
};

}  // namespace keldrim::bench
