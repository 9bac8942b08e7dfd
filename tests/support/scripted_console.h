#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace keldrim::testing {

// A console that feeds scripted answers and records what the screen shows. Answers are echoed
// with a line end, as a screen shows a typed answer; when the script is used up, input ends.
class ScriptedConsole final : public Console {
 public:
  struct Piece {
    int colour;
    std::string text;
  };

  explicit ScriptedConsole(std::vector<std::string> answers = {})
      : answers_(answers.begin(), answers.end()) {}

  void addAnswer(std::string answer) { answers_.push_back(std::move(answer)); }

  void clearScreen() override {
    ++clears_;
    restoredLast_ = false;
    pieces_.push_back({colour_, "<clear>"});
  }
  void setColour(int colour) override {
    colour_ = colour;
    restoredLast_ = false;
  }
  void write(std::string_view text) override {
    restoredLast_ = false;
    screen_.append(text);
    if (!pieces_.empty() && pieces_.back().colour == colour_ && pieces_.back().text != "<clear>") {
      pieces_.back().text.append(text);
    } else {
      pieces_.push_back({colour_, std::string(text)});
    }
  }
  std::optional<std::string> readLine() override {
    if (answers_.empty()) return std::nullopt;
    std::string answer = std::move(answers_.front());
    answers_.pop_front();
    write(answer);
    write("\n");
    ++answersRead_;
    return answer;
  }
  void restoreTerminal() override {
    ++restores_;
    restoredLast_ = true;
  }

  // Everything written, clears left out.
  const std::string& screen() const { return screen_; }
  // Text of each run of one colour, in order; a clear shows as the piece "<clear>".
  const std::vector<Piece>& pieces() const { return pieces_; }
  const std::string& errors() const { return errors_; }
  int colour() const { return colour_; }
  int clears() const { return clears_; }
  int answersRead() const { return answersRead_; }
  // How often the terminal was put back, and whether that came after everything else.
  int restores() const { return restores_; }
  bool restoredLast() const { return restoredLast_; }

 protected:
  void writeErrorText(std::string_view text) override {
    errors_.append(text);
    restoredLast_ = false;
  }

 public:
  std::size_t answersLeft() const { return answers_.size(); }

 private:
  std::deque<std::string> answers_;
  std::string screen_;
  std::vector<Piece> pieces_;
  std::string errors_;
  int colour_ = 7;
  int clears_ = 0;
  int answersRead_ = 0;
  int restores_ = 0;
  bool restoredLast_ = false;
};

}  // namespace keldrim::testing
