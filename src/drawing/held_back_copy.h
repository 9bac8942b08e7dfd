#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace keldrim {

// What happens to the lines that pass the held-back ones on their way to the output.
struct HeldBackRules {
  // Each line read while fewer than `held` lines are held writes an empty line.
  bool emptyLineWhileFilling = false;
  // Empty lines that pass on are left out.
  bool dropEmptyLines = false;
  // A line that begins with this tag (when not empty) goes out the moment it is read, ahead of
  // the held lines; the line after it is taken as it stands, whatever its tag.
  std::string_view passAtOnceTag;
};

// Copies a drawing's lines, from `start` to its first Ctrl-Z or its end, to `output` (each with
// CR LF) but holds back the last `held` ones, which it gives back oldest first. Lines are found
// by the drawing rules: a line ends at a CR, a LF right after it belongs to that end, and bytes
// after the last line end make one more line. Runs of lines that already end in CR LF go out as
// one block straight from the read buffer, so a line is never copied on its own. Without an
// output nothing is written and only the held lines are found.
std::vector<std::string> copyAllButLast(InputFile& input, std::uint64_t start, OutputFile* output,
                                        std::size_t held, HeldBackRules rules);

// How a copy with a tag that passes at once finds its line ends: sixteen bytes at a time where
// the processor can, or a byte at a time. Both give the same bytes.
enum class LineEndSearch { kWide, kPlain };
std::vector<std::string> copyAllButLast(InputFile& input, std::uint64_t start, OutputFile* output,
                                        std::size_t held, HeldBackRules rules,
                                        LineEndSearch search);

// The lines that copyAllButLast(input, 0, nullptr, held, rules) gives back, found by walking
// back from the drawing's logical end: only the scan for that end reads the whole drawing. A
// tagged line goes out at once unless the line before it was itself one that went out at once,
// so within a run of tagged lines every other one is held; the run is walked back to its start
// to tell which (a run of thousands is read forward instead). Fails like copyAllButLast when the
// last line is one that goes out at once.
std::vector<std::string> lastHeldLines(InputFile& input, std::size_t held, HeldBackRules rules);
// The same, for a drawing whose logical end is already known: nothing reads the whole drawing.
std::vector<std::string> lastHeldLines(InputFile& input, std::uint64_t logicalEnd,
                                       std::size_t held, HeldBackRules rules);

}  // namespace keldrim
