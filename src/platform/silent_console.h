#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace keldrim {

// A console that shows nothing and has no answers, for a run that asks nothing and whose
// screen lines ("Animation type: ...") belong to the dialogue alone: a question asked by
// mistake meets the end of input instead of waiting.
class SilentConsole final : public Console {
 public:
  void clearScreen() override {}
  void setColour(int) override {}
  void write(std::string_view) override {}
  std::optional<std::string> readLine() override { return std::nullopt; }
  void restoreTerminal() override {}

 protected:
  void writeErrorText(std::string_view) override {}
};

}  // namespace keldrim
