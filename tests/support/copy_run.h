#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "drawing/held_back_copy.h"
#include "platform/disk_file_system.h"
#include "support/failure_cause.h"
#include "support/temp_folder.h"

namespace keldrim::testing {

// What a copy of a drawing gave: the output's bytes, the lines held back, and the cause of its
// failure ("<no failure>" when it did not fail).
struct CopyRun {
  std::string copied;
  std::vector<std::string> heldLines;
  std::string failure;
  std::vector<std::uint64_t> heldNumbers;  // the held lines' numbers, where the copy gives them
};

// Writes `drawing` as IN.TFX in a folder of its own and runs `copy(input, output)`, which gives
// the held lines, with OUT.TFX as the output; what the output holds is read after the files are
// closed, after a failure too.
template <typename Copier>
CopyRun runCopyInFolder(const std::string& drawing, Copier copy) {
  TempFolder folder;
  folder.write("IN.TFX", drawing);
  DiskFileSystem files(folder.path());
  CopyRun run;
  {
    InputFile input = files.openForReading("IN.TFX");
    OutputFile output = files.openForWriting("OUT.TFX");
    run.failure = causeOf([&] {
      run.heldLines = copy(input, output);
      output.close();
    });
  }
  run.copied = folder.read("OUT.TFX");
  return run;
}

// copyAllButLast over `drawing` from `start`, holding back `held` lines by `rules`, reading
// `blockSize` bytes at a time. A copy that ends with a line that went out at once fails as the
// animators make it fail.
inline CopyRun runCopyAllButLast(const std::string& drawing, std::uint64_t start, std::size_t held,
                                 HeldBackRules rules,
                                 std::size_t blockSize = LineReader::kBlockSize) {
  std::vector<std::uint64_t> numbers;
  CopyRun run = runCopyInFolder(drawing, [&](InputFile& input, OutputFile& output) {
    LineReader reader(input, start, LineReader::kNoEnd, LineReader::kDefaultHeadCap, blockSize);
    const HeldBack back = copyAllButLast(reader, &output, held, rules);
    for (const LinePlace& line : back.held) numbers.push_back(line.number);
    if (back.lastWentOutAtOnce) fail("Input past end of file in " + input.name());
    const HeldLines text = textOf(reader, back.held);
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < text.size(); ++k) lines.emplace_back(text[k]);
    return lines;
  });
  run.heldNumbers = std::move(numbers);
  return run;
}

// The same, where a failure is not what the case is about: a failure fails the test.
inline CopyRun runCopyWithoutFailure(const std::string& drawing, std::uint64_t start,
                                     std::size_t held, HeldBackRules rules,
                                     std::size_t blockSize = LineReader::kBlockSize) {
  CopyRun copy = runCopyAllButLast(drawing, start, held, rules, blockSize);
  EXPECT_EQ(copy.failure, "<no failure>");
  return copy;
}

}  // namespace keldrim::testing
