#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "drawing/held_lines.h"
#include "drawing/line_reader.h"
#include "drawing/line_window.h"
#include "platform/file_system.h"

namespace keldrim {

// What happens to the lines on their way past the held-back ones to the output.
struct HeldBackRules {
  // Each line read while fewer than `held` lines are held writes an empty line.
  bool emptyLineWhileFilling = false;
  // Empty lines that pass on are left out.
  bool dropEmptyLines = false;
  // A line that begins with this tag (when not empty) goes out the moment it is read, ahead of
  // the held lines; the line after it is taken as it stands, whatever its tag.
  std::string_view passAtOnceTag = {};
  // A line that begins with this (when not empty) is left out as it passes.
  std::string_view dropTag = {};
  // When given, only the lines whose head it accepts pass on to the output; the others are
  // left out as they pass.
  bool (*keeps)(std::string_view head) = nullptr;
};

// What the copy leaves: the held lines, oldest first (fewer than asked when the drawing has
// fewer), where the last line read stands, and whether that line went out at once.
struct HeldBack {
  std::vector<LinePlace> held;
  std::optional<LinePlace> lastLine;
  bool lastWentOutAtOnce = false;
};

// Copies every line that `reader` has left to `output` (each with CR LF) but the last `held`,
// which it gives back as places in the drawing. A line passed on streams out of the reader's
// buffer, runs of lines that end in CR LF as one block, so memory never grows with a line's
// length. Without an output nothing is written and only the held lines are found.
HeldBack copyAllButLast(LineReader& reader, OutputFile* output, std::size_t held,
                        const HeldBackRules& rules);

// A line start from which copyAllButLast, without an output, finds the same held lines and the
// same last line as from the drawing's first line, up to the logical end `end`: a little before
// the end, farther back while the lines there are too few, 0 at the farthest. A line that goes
// out at once depends on the line before it, so the start always follows a line that does not.
// Only the last lines are walked: finding the element of a long drawing costs the scan for its
// logical end and little more.
std::uint64_t lastLinesStart(InputFile& input, std::uint64_t end, std::size_t held,
                             const HeldBackRules& rules);

// The text of one line, its room asked for once.
std::string textOfLine(LineReader& reader, const LinePlace& line);
// The text of the held lines.
HeldLines textOf(LineReader& reader, const std::vector<LinePlace>& lines);
// The held lines in a window of `depth` slots, oldest first, each with its number; a slot that
// no line reached stays empty.
LineWindow windowOfHeld(LineReader& reader, const std::vector<LinePlace>& lines, std::size_t depth);

}  // namespace keldrim
