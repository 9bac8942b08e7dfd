#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace keldrim {

// The 16 text colours of the console, by their standard numbers.
namespace colour {
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kWhite = 7;
inline constexpr int kYellow = 14;
inline constexpr int kBrightWhite = 15;
}  // namespace colour

// The text screen: plain lines, a colour for what follows, and typed answer lines.
class Console {
 public:
  virtual ~Console() = default;

  virtual void clearScreen() = 0;
  // Colour 0 to 15 for the text written from now on.
  virtual void setColour(int colour) = 0;
  // Writes the text as it stands (no line end added) and makes it visible at once. A screen
  // that cannot be written is a Failure, once: after it, writes are lost without one.
  virtual void write(std::string_view text) = 0;
  // One typed line without its line end, once the user pressed Enter; nullopt when input has
  // ended. Afterwards the cursor stands at the start of the next line, as on the screen: a
  // console whose input does not come from a terminal writes the line and a line end itself.
  // A line longer than kLongestAnswer bytes is a Failure, and so is a signal noted while the
  // console waits (see interrupt.h).
  virtual std::optional<std::string> readLine() = 0;
  // The last thing a run writes: puts the screen's attributes back to normal when the run set
  // a colour, so that the user's shell is not left in the run's last colour.
  virtual void restoreTerminal() = 0;

  // Writes one line to standard error, away from the screen: the real cause of a failure. The
  // pieces follow each other on that one line, control characters shown escaped (a name
  // holding LF shows \n). Needs no memory, so it still serves when memory has run out.
  void writeError(std::initializer_list<std::string_view> pieces);
  void writeError(std::string_view line) { writeError({line}); }

  void writeLine(std::string_view text) {
    write(text);
    write("\n");
  }
  void blankLines(int count) {
    for (int i = 0; i < count; ++i) write("\n");
  }

 protected:
  // Writes the bytes to standard error as they stand.
  virtual void writeErrorText(std::string_view text) = 0;
};

// The longest answer line the console takes: far beyond any name or number, and a bound on
// what an endless input can make the program hold.
inline constexpr std::size_t kLongestAnswer = 64 * 1024;

}  // namespace keldrim
